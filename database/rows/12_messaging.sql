-- Internal messaging: its group and windows, and the grant-only planned pick-ups, whose alerts the
-- main window raises for the users who hold it. The counters "MENMEN", "MENVOZ", "MENCAR" and "MENMEP"
-- are made by their first use.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('MEN', 'Mensajería', 1, 6, 0, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('MEN_NUE', 'Nuevo mensaje', 2, 1, 0, 'F', 'T', 'F', 'T', 'MEN_NUE.rtf'),
       ('MEN_REC', 'Mensajes recibidos', 2, 2, 0, 'T', 'T', 'F', 'T', 'MEN_ENV.rtf'),
       ('MEN_ENV', 'Mensajes enviados', 2, 3, 0, 'F', 'T', 'F', 'T', 'MEN_ENV.rtf'),
       ('MEN_BOR', 'Mensajes borrados', 2, 4, 0, 'F', 'T', 'F', 'T', 'MEN_ENV.rtf'),
       ('MEN_PRE', 'Mensajes predefinidos', 2, 5, 0, 'T', 'T', 'F', 'T', 'MEN_PRE.rtf'),
       ('LAB_PDM', 'Avisos de recogidas planificadas', 2, 1, -2, 'F', 'F', 'F', 'T', NULL);
