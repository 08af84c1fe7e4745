-- The agenda's day, week and month views, in the agenda group that the agenda core's script declares.
-- Option 2 of each keeps the user to his own agenda.
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('AGE_DIA', 'Agenda diaria', 2, 20, -1, 'T', 'T', 'F', 'T', 'AGE_DIA.rtf'),
       ('AGE_SEM', 'Agenda semanal', 2, 30, -1, 'F', 'T', 'F', 'T', 'AGE_SEM.rtf'),
       ('AGE_MES', 'Agenda mensual', 2, 40, -1, 'F', 'T', 'F', 'T', 'AGE_MES.rtf');
INSERT INTO ACCESP (ESP1COD, ESPCDES, FUN3COD) VALUES
    (2, 'Sólo agenda propia', 'AGE_DIA'),
    (2, 'Sólo agenda propia', 'AGE_SEM'),
    (2, 'Sólo agenda propia', 'AGE_MES');
