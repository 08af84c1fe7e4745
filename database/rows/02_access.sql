INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (1, 'Administrador');
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('ACCPER', 1);

-- The users register, under the group of users, profiles and job positions of module 0. The group is
-- shared with the subsystem's other registers.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('PER', 'Usuarios', 1, 5, 0, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('PER_USU', 'Usuarios', 2, 10, 0, 'F', 'T', 'F', 'T', 'PER_USU.rtf');
