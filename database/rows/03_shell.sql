-- The main window's own functionalities: leaving the program and logging off, fixed for every user.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('SAL', 'Salir', 1, 11, -1, 'F', 'F', 'T', 'F', 'T');

INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU) VALUES
    ('SAL_CER', 'Cerrar sesión', 2, 1, -1, 'F', 'F', 'T', 'T', 'SAL_CER.rtf'),
    ('SAL_APL', 'Salir de la aplicación', 2, 2, -1, 'T', 'F', 'T', 'T', 'SAL_APL.rtf');

-- The nine toolbar separators: leaves of no module, so that no menu and no grant editor shows them.
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU) VALUES
    ('SEP1', '------ Separador ------', 2, 1, -3, 'F', 'F', 'F', 'T', NULL),
    ('SEP2', '------ Separador ------', 2, 2, -3, 'F', 'F', 'F', 'T', NULL),
    ('SEP3', '------ Separador ------', 2, 3, -3, 'F', 'F', 'F', 'T', NULL),
    ('SEP4', '------ Separador ------', 2, 4, -3, 'F', 'F', 'F', 'T', NULL),
    ('SEP5', '------ Separador ------', 2, 5, -3, 'F', 'F', 'F', 'T', NULL),
    ('SEP6', '------ Separador ------', 2, 6, -3, 'F', 'F', 'F', 'T', NULL),
    ('SEP7', '------ Separador ------', 2, 7, -3, 'F', 'F', 'F', 'T', NULL),
    ('SEP8', '------ Separador ------', 2, 8, -3, 'F', 'F', 'F', 'T', NULL),
    ('SEP9', '------ Separador ------', 2, 9, -3, 'F', 'F', 'F', 'T', NULL);

-- The default toolbars: the daily entries of the quality system on toolbar 1, messages, agenda and the
-- way out on toolbar 2. A button shows once its functionality is in the catalogue and granted.
INSERT INTO ACCTOI (FUN3COD, TOINTBR, TOINORD) VALUES
    ('INC_REC', 1, 1),
    ('INC_PRO', 1, 2),
    ('INC_INT', 1, 3),
    ('SEP1', 1, 4),
    ('SUG_SUG', 1, 5),
    ('SEP2', 1, 6),
    ('RCA_VAL', 1, 7),
    ('RCA_NAC', 1, 8),
    ('RCA_NAU', 1, 9),
    ('MEN_NUE', 2, 1),
    ('MEN_REC', 2, 2),
    ('SEP3', 2, 3),
    ('AGE_DIA', 2, 4),
    ('AGE_NUE', 2, 5),
    ('SEP4', 2, 6),
    ('SAL_CER', 2, 7),
    ('SAL_APL', 2, 8);
