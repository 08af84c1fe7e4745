-- The agenda core: a new annotation and the year calendar of holidays, in the agenda group of both
-- modules. The group is shared with the agenda views, whose script declares it with the same values.
-- The key counters "AGENOT", "AGEEST", "AGECAT" and "AGENOP" are made by the first row each takes.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('AGE', 'Agenda', 1, 7, -1, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('AGE_NUE', 'Nueva anotación', 2, 10, -1, 'F', 'T', 'F', 'T', 'AGE_NUE.rtf'),
       ('AGE_ANO', 'Calendario anual', 2, 50, -1, 'T', 'T', 'F', 'T', 'AGE_ANO.rtf');
-- Option 2 of a new annotation keeps the user to his own agenda: the owner cannot be changed.
INSERT INTO ACCESP (ESP1COD, ESPCDES, FUN3COD) VALUES (2, 'Sólo agenda propia', 'AGE_NUE');
