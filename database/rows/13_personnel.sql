-- The employees and job positions of the human resources group of module 1. The group is shared with
-- other subsystems' scripts, which declare it with the same values.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('GRH', 'Recursos humanos', 1, 5, 1, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('GRH_EMP', 'Empleados', 2, 10, 1, 'F', 'T', 'F', 'T', 'GRH_EMP.rtf'),
       ('GRH_CAR', 'Cargos', 2, 20, 1, 'F', 'T', 'F', 'T', 'GRH_CAR.rtf');
