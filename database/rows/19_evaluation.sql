-- The incidence evaluation: the evaluation list under the quality group. The group is shared with other
-- subsystems' scripts, which declare it with the same values. The counter "KALINC_NOC" of the
-- non-conformity numbers is made by the first number taken.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('RCA', 'Registros de calidad', 1, 2, 1, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('RCA_VAL', 'Valorar y calificar incidencias', 2, 10, 1, 'F', 'T', 'F', 'T', 'RCA_VAL.rtf');
-- The evaluation role of a grant: every role, the quality responsible, the manager or a decider. A grant
-- without an option (0) also holds every role.
INSERT INTO ACCESP (ESP1COD, ESPCDES, FUN3COD) VALUES
    (1, 'Todos los perfiles', 'RCA_VAL'),
    (2, 'Responsable de calidad', 'RCA_VAL'),
    (3, 'Gerente', 'RCA_VAL'),
    (4, 'Decisor', 'RCA_VAL');
