-- The staff suggestions: the entry of a new suggestion under its own group, and the follow-up list
-- under the quality group. The groups are shared with other subsystems' scripts, which declare them
-- with the same values. The counter "KALSUG" is made by the first suggestion saved.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('SUG', 'Sugerencias', 1, 3, 1, 'F', 'F', 'F', 'F', 'T'),
       ('RCA', 'Registros de calidad', 1, 2, 1, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('SUG_SUG', 'Alta de sugerencias', 2, 10, 1, 'F', 'T', 'F', 'T', 'SUG_SUG.rtf'),
       ('RCA_SUG', 'Seguimiento de sugerencias', 2, 40, 1, 'F', 'T', 'F', 'T', 'RCA_SUG.rtf');
