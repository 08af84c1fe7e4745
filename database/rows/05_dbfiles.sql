-- The database files' functionalities: the connection assistant, backup and restore, re-initialising the
-- database and loading the sample data, under the shared group "Configuración".
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ,
                              FUNCAYU)
VALUES ('CON', 'Configuración', 1, 9, -1, 'F', 'F', 'F', 'F', 'T');

-- Spaced orders leave room for the group's other entries.
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU) VALUES
    ('CON_ASI', 'Asistente de conexión', 2, 10, -1, 'F', 'T', 'F', 'T', 'CON_ASI.rtf'),
    ('CON_COP', 'Copias de seguridad', 2, 20, -1, 'F', 'T', 'F', 'T', 'CON_COP.rtf'),
    ('CON_INI', 'Iniciar base de datos', 2, 30, -1, 'T', 'T', 'F', 'T', 'CON_INI.rtf'),
    ('CON_PRU', 'Cargar datos de prueba', 2, 40, -1, 'F', 'T', 'F', 'T', 'CON_PRU.rtf');
