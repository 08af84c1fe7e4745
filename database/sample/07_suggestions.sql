-- Sample suggestions: answered and delivered, answered only, and open ones. Their author is the retired
-- employee, or none (an author no employee is): the employees the sample lets be deleted stay free of
-- references. The counter stands at the last number given.
INSERT INTO KALSUG (SUG1COD, USU2COD, SUGDFEC, SUGCDES, SUGCDE1, SUGCDE2, SUGCDE3, SUGBCON, SUGDCON, SUGCCOP,
                    SUGBENT, SUGDENT, SUGTREG, SUGTMOD, REG2USU, MOD2USU) VALUES
    (1, 'rmartin', '2024-03-11', 'Colocar un segundo extintor junto a la prensa hidráulica.' || char(13) || char(10) ||
        'El actual queda lejos del puesto de trabajo.', 'Dirección', 'Seguridad y salud', '', 'T', '2024-03-25',
        'María García Pérez', 'T', '2024-04-02', '2024-03-11 09:15:02', '2024-04-02 12:40:10', 'mgarcia', 'mgarcia'),
    (2, 'rmartin', '2024-06-20', 'Revisar el calibrado de los pies de rey cada trimestre en lugar de cada año.',
        'Calidad', '', '', 'T', '2024-07-01', 'Comité de calidad', '', NULL, '2024-06-20 16:02:47',
        '2024-07-01 10:05:33', 'mgarcia', 'mgarcia'),
    (3, 'rmartin', '2024-10-28', 'Añadir al manual de acogida un plano de la nave con las salidas de emergencia.',
        'Recursos humanos', 'Dirección', 'Calidad', NULL, NULL, NULL, NULL, NULL, '2024-10-28 11:30:00',
        '2024-10-28 11:30:00', 'mgarcia', 'mgarcia'),
    (4, '', '2025-09-15', 'Sustituir los formularios de papel del almacén por la tablet del jefe de turno, que ya está en el muelle de carga.',
        'Almacén', '', 'Dirección', '', NULL, '', '', NULL, '2025-09-15 08:47:19', '2025-09-22 09:00:00',
        'mgarcia', 'mgarcia'),
    (5, '', '2026-01-12', 'Poner el "tablón de l''equipo" junto a la máquina de café.', 'Comité de calidad',
        '', '', NULL, NULL, NULL, NULL, NULL, '2026-01-12 13:05:55', '2026-01-12 13:05:55', 'jlopez', 'jlopez');
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALSUG', 5);
