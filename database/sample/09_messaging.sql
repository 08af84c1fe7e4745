-- A few internal messages of the sample company, a folder of María's and her predefined texts. The
-- last message to María has not been announced yet, so her first login shows its alert. Only admin
-- and mgarcia send, whom the users register never deletes (the last administrator, a group's head).
INSERT INTO MENMEN (MEN1COD, USU2COD, MENCDES, MENDENV, VOZ2COD, MENBBOR, MENBBOF, CAR2COD) VALUES
    (1, 'admin', 'Bienvenidos al buzón interno. Usadlo para avisar de las reclamaciones urgentes.',
     '2024-11-04 08:15:00', 0, 'F', NULL, 0),
    (2, 'admin', 'José dice que la máquina 3 vuelve a dar piezas fuera de tolerancia. ¿Abrimos incidencia interna?',
     '2024-11-05 10:42:10', 0, 'F', NULL, 0),
    (3, 'mgarcia', 'Sí, ábrela y adjunta las mediciones del turno de noche.', '2024-11-05 11:03:55', 0, 'F',
     NULL, 1),
    (4, 'admin', 'Mañana a las 9:00 reunión del comité de calidad.', '2024-11-06 17:30:00', 0, 'F', NULL, 0);
INSERT INTO MENMYU (MEN3COD, USU3COD, MYUBBOR, MYUBBOF, MYUDLEC, MYUBINF) VALUES
    (1, 'mgarcia', 'F', NULL, '2024-11-04 09:01:12', 'T'),
    (1, 'jlopez', 'F', NULL, NULL, 'T'),
    (2, 'mgarcia', 'F', NULL, '2024-11-05 10:50:00', 'T'),
    (3, 'jlopez', 'F', NULL, '2024-11-05 11:20:31', 'T'),
    (4, 'mgarcia', 'F', NULL, NULL, NULL),
    (4, 'jlopez', 'F', NULL, NULL, 'T');
INSERT INTO MENCAR (CAR1COD, USU2COD, CARCNOM, CAR2COD) VALUES (1, 'mgarcia', 'Producción', 0);
INSERT INTO MENMEP (MEP1COD, USU2COD, MEPCDES) VALUES
    (1, 'mgarcia', 'Recibido, lo reviso hoy mismo.'),
    (2, 'mgarcia', 'Por favor, registra la incidencia en el programa antes de terminar el turno.');
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('MENMEN', 4), ('MENCAR', 1), ('MENMEP', 2);
