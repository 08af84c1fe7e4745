-- The audit non-conformity entry under the quality group, after the non-conformity list. The group is
-- shared with other subsystems' scripts, which declare it with the same values. Its rows are numbered from
-- the counter "KALINC_NOC", which the incidences' non-conformities share.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('RCA', 'Registros de calidad', 1, 2, 1, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('RCA_NAU', 'Alta de no conformidades auditorías', 2, 30, 1, 'F', 'T', 'F', 'T', 'RCA_NAU.rtf');
