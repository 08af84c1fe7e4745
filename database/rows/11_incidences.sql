-- The incidence register: the classes of incidences under the files menu, and the import of incidences
-- from a workbook under its own group. The groups are shared with other subsystems' scripts, which
-- declare them with the same values.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('FIC', 'Ficheros', 1, 4, 1, 'F', 'F', 'F', 'F', 'T'),
       ('INC', 'Incidencias', 1, 1, 1, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('FIC_CIN', 'Clases de incidencias', 2, 40, 1, 'F', 'F', 'F', 'T', 'FIC_CIN.rtf'),
       ('INC_IMP', 'Importar incidencias', 2, 40, 1, 'T', 'F', 'F', 'T', 'INC_IMP.rtf');
