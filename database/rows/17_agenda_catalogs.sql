-- The agenda's catalogues and search, in the agenda group of both modules: the annotation search, the
-- user's predefined annotations, the categories and the states. The group is declared with the same
-- values as in the agenda core's script.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('AGE', 'Agenda', 1, 7, -1, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('AGE_BUS', 'Buscar anotaciones', 2, 60, -1, 'T', 'T', 'F', 'T', 'AGE_BUS.rtf'),
       ('AGE_PRE', 'Anotaciones predefinidas', 2, 70, -1, 'T', 'T', 'F', 'T', 'AGE_PRE.rtf'),
       ('AGE_CAT', 'Categorías', 2, 80, -1, 'F', 'T', 'F', 'T', 'AGE_CAT.rtf'),
       ('AGE_EST', 'Tipos de estado', 2, 90, -1, 'F', 'T', 'F', 'T', 'AGE_EST.rtf');
-- Option 1 of the search reaches the other users' annotations that are not private; without it a user
-- searches his own.
INSERT INTO ACCESP (ESP1COD, ESPCDES, FUN3COD) VALUES (1, 'Todos los usuarios', 'AGE_BUS');
