-- The people and incidences of the evaluation: a manager (lruiz, profile Gerencia, evaluation role 3) and two
-- deciders (profile Decisor, role 4): dnavarro heads Mantenimiento, whose members are lruiz and mgarcia;
-- eortiz heads Almacén, whose job position dnavarro holds. Their grants are in 99_profile_grants.sql.
-- Incidences of every kind: 1 a customer claim valued 4 (non-conformity 1), 2 a supplier incidence, 3 an
-- internal one not rated yet, 4 an internal one valued 5 (non-conformity 2), 5 one of no kind. The audit
-- non-conformity 3 shares the numbering (15_nonconformities.sql), so the counter stands past it there.
-- Producción gives jlopez, its head and so its decider, incidences to evaluate: rmartin, who held its head's
-- job position until he left, found 6 in his own process (not rated yet) and took the customer claim 7
-- (valued 3, no non-conformity). Only the leaver is named, so no test that deletes an employee meets them.
INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (4, 'Gerencia'), (5, 'Decisor');
UPDATE ACCCLT SET CLTNVAL = 5 WHERE CLTCTAB = 'ACCPER';

INSERT INTO ACCGRU (GRU1COD, GRUCDES, USU2COD, GRUBDEP) VALUES
    (5, 'Mantenimiento', 'dnavarro', 'F'),
    (6, 'Almacén', 'eortiz', 'T');
INSERT INTO ACCUYG (USU3COD, GRU3COD) VALUES ('lruiz', 5), ('mgarcia', 5);
INSERT INTO ACCCAR (CAR1COD, CARCDES, GRU2COD, CAR2COD, PER2COD) VALUES (5, 'Encargado de almacén', 6, 1, 5);
UPDATE ACCCLT SET CLTNVAL = 6 WHERE CLTCTAB = 'ACCGRU';
UPDATE ACCCLT SET CLTNVAL = 5 WHERE CLTCTAB = 'ACCCAR';

-- Passwords: lruiz/gerencia, dnavarro and eortiz/decisor.
INSERT INTO ACCUSU (USU1COD, USUCNOM, USUCCON, USUCNIF, USUCTEL, USUCEMA, USUCPOB, USUCPRO, USUBUSU, USUDADM,
                    CAR2COD, PER2COD, USUBCON) VALUES
    ('lruiz', 'Luis Ruiz Gómez', 'plain:gerencia', '18273645T', '', '', 'Zaragoza', 'Zaragoza', 'T', '2020-01-07', 1,
     4, 'F'),
    ('dnavarro', 'David Navarro Lasheras', 'plain:decisor', '72839104G', '', '', 'Zaragoza', 'Zaragoza', 'T',
     '2021-05-03', 5, 5, 'F'),
    ('eortiz', 'Elena Ortiz Blasco', 'plain:decisor', '25361748P', '', '', 'Zuera', 'Zaragoza', 'T', '2022-09-12',
     1, 5, 'F');

INSERT INTO KALINC (INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, INCNGRA, CLI2COD, PRO2COD, USU2COD, DET2USU,
                    INCCDES, INCCSOL, INCCCOS, CIN2COD, INCNVAR, INCNVAG, INCNVAD, INCDVAR, INCDVAG, INCDVAD,
                    REG2USU, INCTREG, MOD2USU, INCTMOD) VALUES
    (1, 0, 1, '2025-03-10', 1, 4, '10', NULL, NULL, 'mgarcia',
     'El pedido 2025/118 llegó con diez días de retraso.', 'Se adelantó el siguiente envío.', '350 €', NULL,
     4, 3, 0, '2025-03-12', '2025-03-14', NULL, 'mgarcia', '2025-03-10 09:15:00', 'lruiz', '2025-03-14 12:00:00'),
    (2, 0, 0, '2025-04-02', 2, 3, NULL, '2', NULL, 'dnavarro',
     'Palés recibidos con la madera rota.', 'Se devolvieron los palés dañados.', '', 'MAT',
     2, 3, 0, '2025-04-03', '2025-04-04', NULL, 'dnavarro', '2025-04-02 10:30:00', 'lruiz', '2025-04-04 08:45:00'),
    (3, 0, 0, '2025-05-19', 3, 5, NULL, NULL, 'dnavarro', 'lruiz',
     'Fuga de aceite en la prensa hidráulica.', 'Parada de la prensa y limpieza de la zona.', NULL, NULL,
     0, 0, 0, NULL, NULL, NULL, 'lruiz', '2025-05-19 16:05:00', 'lruiz', '2025-05-19 16:05:00'),
    (4, 0, 2, '2025-06-23', 3, 2, NULL, NULL, 'eortiz', 'mgarcia',
     'Etiquetas de lote ilegibles en el almacén.', 'Se reetiquetaron los lotes.', '120 €', 'PRC',
     5, 4, 3, '2025-06-24', '2025-06-25', '2025-06-26', 'mgarcia', '2025-06-23 11:20:00', 'dnavarro',
     '2025-06-26 09:00:00'),
    (5, 0, 0, '2025-07-07', 0, 1, NULL, NULL, NULL, 'eortiz',
     'Incidencia sin tipo recibida por teléfono.', '', NULL, NULL,
     0, 0, 0, NULL, NULL, NULL, 'eortiz', '2025-07-07 13:40:00', 'eortiz', '2025-07-07 13:40:00'),
    (6, 0, 0, '2024-09-16', 3, 3, NULL, NULL, 'rmartin', 'rmartin',
     'Rebabas en las piezas del lote 0924 de la línea de mecanizado.',
     'Se repasaron las piezas y se cambió la herramienta de corte.', NULL, 'PRC',
     0, 0, 0, NULL, NULL, NULL, 'mgarcia', '2024-09-16 07:50:00', 'mgarcia', '2024-09-16 07:50:00'),
    (7, 0, 0, '2024-10-07', 1, 2, '1', NULL, NULL, 'rmartin',
     'El cliente recibió el pedido 2024/231 una semana tarde por un error de planificación.',
     'Se dio prioridad al pedido en la línea 2.', '80 €', 'ENT',
     3, 0, 0, '2024-10-09', NULL, NULL, 'mgarcia', '2024-10-07 12:10:00', 'mgarcia', '2024-10-09 10:30:00');
INSERT INTO KALDEC (INC3COD, USU3COD) VALUES (1, 'dnavarro'), (1, 'eortiz'), (4, 'eortiz'), (6, 'dnavarro'),
    (7, 'eortiz');
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALINC', 7);
