-- The incidence entry windows, one functionality for each kind of incidence, under the group of the
-- incidences. The group is shared with other subsystems' scripts, which declare it with the same values.
-- The three windows share one help page. The counter "KALINC" is made by the first incidence saved.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('INC', 'Incidencias', 1, 1, 1, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('INC_REC', 'Reclamaciones de clientes', 2, 10, 1, 'F', 'T', 'F', 'T', 'INC_REC.rtf'),
       ('INC_PRO', 'Incidencias de proveedores', 2, 20, 1, 'F', 'T', 'F', 'T', 'INC_REC.rtf'),
       ('INC_INT', 'Incidencias de procesos internos', 2, 30, 1, 'F', 'T', 'F', 'T', 'INC_REC.rtf');
