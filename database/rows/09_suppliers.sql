-- The supplier registers under the files menu and the register of accepted suppliers under the quality
-- records; the groups as every catalogue script declares them.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('FIC', 'Ficheros', 1, 4, 1, 'F', 'F', 'F', 'F', 'T'),
       ('RCA', 'Registros de calidad', 1, 2, 1, 'F', 'F', 'F', 'F', 'T');

INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU) VALUES
    ('FIC_PRO', 'Proveedores', 2, 20, 1, 'F', 'F', 'F', 'T', 'FIC_PRO.rtf'),
    ('FIC_TIE', 'Tipos de evaluación de proveedores', 2, 30, 1, 'F', 'F', 'F', 'T', 'FIC_TIE.rtf'),
    ('RCA_RPA', 'Registro de proveedores aceptados', 2, 50, 1, 'F', 'F', 'F', 'T', 'RCA_RPA.rtf');
