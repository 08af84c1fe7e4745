-- The training plan under the human resources group (declared with the same values by every script that
-- uses it). Its export point 8 and placement come with the templates' rows.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('GRH', 'Recursos humanos', 1, 5, 1, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('GRH_PAF', 'Plan de formación', 2, 20, 1, 'F', 'T', 'F', 'T', 'GRH_PAF.rtf');
