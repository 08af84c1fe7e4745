-- Printing: the print logo and margins window, in the shared Configuración group.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('CON', 'Configuración', 1, 9, -1, 'F', 'F', 'F', 'F', 'T');
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('CON_LOG', 'Logotipo de impresión', 2, 5, -1, 'F', 'T', 'F', 'T', 'CON_LOG.rtf');
