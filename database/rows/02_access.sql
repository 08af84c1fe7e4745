INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (1, 'Administrador');
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('ACCPER', 1);

-- The users register, under the group of users, profiles and job positions of module 0. The group is
-- shared with the subsystem's other registers.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('PER', 'Usuarios', 1, 5, 0, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('PER_USU', 'Usuarios', 2, 10, 0, 'F', 'T', 'F', 'T', 'PER_USU.rtf');

-- The profiles register and its grant editor, and the default profile of each job position, under the
-- same group.
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('PER_PER', 'Perfiles de usuario', 2, 20, 0, 'F', 'T', 'F', 'T', 'PER_PER.rtf'),
       ('PER_CAR', 'Perfiles por cargo', 2, 30, 0, 'F', 'T', 'F', 'T', 'PER_CAR.rtf');

-- The human resources group of module 1, shared with the subsystem of employees and job positions, and its
-- register of groups and departments.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('GRH', 'Recursos humanos', 1, 5, 1, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('GRH_GRU', 'Grupos y departamentos', 2, 30, 1, 'F', 'T', 'F', 'T', 'GRH_GRU.rtf');
