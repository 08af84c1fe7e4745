-- The sample company's suppliers and the evaluation types they are accepted under. One supplier has
-- left; one name holds an apostrophe; one has a type but no products, so it is not accepted.
INSERT INTO KALTIE (TIE1COD, TIECDES) VALUES
    (1, 'Homologado por calidad concertada'),
    (2, 'Evaluación por histórico'),
    (3, 'Auditoría en origen');
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALTIE', 3);

INSERT INTO KALPRO (PRO1COD, PROCNOM, PROCPEC, PROCTEL, PROCFAX, PROCDIR, PROCCOP, PROCPRO, PROCPOB, PROCNIF,
                    PROCEMA, PROCWEB, PROCOBS, PRODALT, PRODBAJ, TIE2COD, PROCSUM) VALUES
    ('1', 'Aceros del Norte, S.A.', 'Iñaki Etxeberria', '944 123 456', '944 123 457',
     'Polígono Industrial Asua, 12', '48950', 'Vizcaya', 'Erandio', 'A48123456',
     'compras@acerosnorte.example', 'www.acerosnorte.example', 'Entrega semanal los martes.', '2023-02-14', NULL, 1,
     'Chapa laminada en frío; perfiles'),
    ('2', 'Transportes Ávila', 'Marta Sánchez', '920 222 333', NULL, 'Calle de la Estación, 4', '05001',
     'Ávila', 'Ávila', 'B05111222', 'trafico@transavila.example', NULL, NULL, '2023-05-02', NULL, 2,
     'Transporte nacional de mercancías'),
    ('3', 'O''Brien Components Ltd.', 'Sean O''Brien', '+353 1 555 0101', NULL, '7 Harbour Road', 'D02',
     'Dublin', 'Dublin', 'IE6388047V', 'sales@obrien.example', 'www.obrien.example', 'Proveedor extranjero.',
     '2024-01-10', NULL, 3, 'Conectores y cableado'),
    ('4', 'Pinturas Levante', 'José Ferrer', '963 444 555', '963 444 556', 'Avenida del Puerto, 200', '46023',
     'Valencia', 'Valencia', 'B46999888', NULL, NULL, 'Dejó de suministrar en 2024.', '2022-09-01',
     '2024-06-30', 1, 'Pinturas en polvo'),
    ('10', 'Embalajes Castilla', 'Luis Martín', '983 101 202', NULL, 'Calle del Cartón, 8', '47008',
     'Valladolid', 'Valladolid', 'B47000111', NULL, NULL, NULL, '2024-03-18', NULL, 2, NULL);
