-- The sample company's customers: one retired, one billed through its principal, one name with an
-- apostrophe and codes that sort as numbers (9 before 10).
INSERT INTO KALCLI (CLI1COD, CLICNOM, CLICDIR, CLICPEC, CLICTEL, CLICFAX, CLICCOP, CLICPRO, CLICPOB, CLICNIF,
                    CLICEMA, CLICWEB, CLICCUE, CLICOBS, CLIDALT, CLIDBAJ, CLITMOD, MOD2USU, CLI2COD, CLIBFCP)
VALUES
    ('1', 'Distribuciones Ebro, S.A.', 'Polígono Industrial Cogullada, nave 12', 'Lucía Ferrer', '976 512 300',
     '976 512 301', '50014', 'Zaragoza', 'Zaragoza', 'A50123456', 'compras@ebro.example', 'www.ebro.example',
     '2085 0101 12 0300012345', 'Pedidos los lunes.' || char(13) || char(10) || 'Entrega en muelle 3.',
     '2019-03-04', NULL, NULL, NULL, '', 'F'),
    ('2', 'Talleres Moncayo, S.L.', 'Calle Mayor 8', 'Andrés Gil', '976 640 210', '', '50500', 'Zaragoza',
     'Tarazona', 'B50987654', 'taller@moncayo.example', '', '', '', '2020-06-15', NULL, NULL, NULL, '1', 'T'),
    ('9', 'L''Horta Conservas, S.A.', 'Camí de la Mar 3', 'Vicent Soler', '961 230 450', '961 230 451', '46012',
     'Valencia', 'Valencia', 'A46111222', 'calidad@lhorta.example', 'www.lhorta.example', '', '', '2021-01-11',
     NULL, NULL, NULL, '', 'F'),
    ('10', 'Ferreterías Ágreda', 'Avenida de Soria 21', 'Pilar Ruiz', '975 640 100', '', '42100', 'Soria',
     'Ágreda', 'B42333444', '', '', '', 'Cliente dado de baja por cierre.', '2018-09-20', '2024-11-30',
     '2024-11-30 10:32:05', 'mgarcia', '', 'F');
