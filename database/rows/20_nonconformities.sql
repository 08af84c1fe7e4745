-- The non-conformity list under the quality group, after the evaluation list. The group is shared with
-- other subsystems' scripts, which declare it with the same values.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('RCA', 'Registros de calidad', 1, 2, 1, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('RCA_NAC', 'No conformidades y acciones correctivas', 2, 20, 1, 'F', 'T', 'F', 'T', 'RCA_NAC.rtf');
