-- The help, the about box and the application settings.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('AYU', 'Ayuda', 1, 10, -1, 'F', 'F', 'T', 'F', 'T'),
       ('CON', 'Configuración', 1, 9, -1, 'F', 'F', 'F', 'F', 'T');

-- The help menu is every user's, like the group that holds it.
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU) VALUES
    ('AYU_TEM', 'Temas de ayuda', 2, 1, -1, 'F', 'T', 'T', 'T', 'Ayuda.rtf'),
    ('AYU_BUS', 'Buscar en la ayuda', 2, 2, -1, 'F', 'T', 'T', 'T', 'Ayuda.rtf'),
    ('AYU_WEB', 'Dovra en Internet', 2, 3, -1, 'T', 'F', 'T', 'T', 'Ayuda.rtf'),
    ('AYU_ACE', 'Acerca de Dovra', 2, 4, -1, 'T', 'T', 'T', 'T', 'AYU_ACE.rtf'),
    ('CON_APL', 'Configurar aplicación', 2, 50, -1, 'T', 'T', 'F', 'T', 'CON_APL.rtf');

-- The help keys of windows that belong to no functionality: the login and password change, printing, the
-- main window with its toolbar customisation, and the pickers. Module -3 keeps them out of every menu and
-- grant editor; the help contents lists them under "Principal".
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('ACC', 'Acceso a la aplicación', 1, 21, -3, 'F', 'F', 'F', 'T', 'ACC.rtf'),
       ('MPR', 'Ventana principal', 1, 22, -3, 'F', 'F', 'F', 'T', 'MPR.rtf'),
       ('IMP', 'Impresión', 1, 23, -3, 'F', 'F', 'F', 'T', 'IMP.rtf'),
       ('SEL', 'Ventanas de selección', 1, 24, -3, 'F', 'F', 'F', 'T', 'SEL.rtf');
