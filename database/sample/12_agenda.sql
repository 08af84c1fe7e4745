-- The sample agenda: states, categories, predefined annotations, holidays and annotations of every rule
-- kind (single, daily by interval and by working day, weekly, monthly by day and by ordinal, yearly by day
-- and by ordinal, ended by a date, by a count or open), one private, one with an advance alert, one whose
-- rule was removed again. The owners are application users the sample keeps.
INSERT INTO AGEEST (EST1COD, ESTCDES) VALUES
    (1, 'Pendiente'), (2, 'En curso'), (3, 'Realizada'), (4, 'Aplazada');
INSERT INTO AGECAT (CAT1COD, CATCDES, CATNICO) VALUES
    (1, 'Reunión', 1), (2, 'Llamada', 2), (3, 'Auditoría', 3), (4, 'Visita a cliente', 4),
    (5, 'Formación', 5), (6, 'Mantenimiento', 6), (7, 'Calibración', 7), (8, 'Personal', 8);
INSERT INTO AGENOP (NOP1COD, USU2COD, NOPCDES, NOPCNOT, NOPTHOR, EST2COD, CAT2COD, NOPBPRI, NOPBALE) VALUES
    (1, 'mgarcia', 'Revisión de no conformidades abiertas', 'Llevar el listado impreso.', '9:30', 1, 1, 'F', 'T'),
    (2, 'mgarcia', 'Llamar al laboratorio de calibración', '', '12:00', 1, 2, 'F', 'T'),
    (3, 'mgarcia', 'Cita médica', '', NULL, 0, 8, 'T', 'F'),
    (4, 'admin', 'Comité de dirección', 'Orden del día en la carpeta compartida.', '16:00', 1, 1, 'F', 'T');
INSERT INTO AGEFES (FES1COD) VALUES
    ('2026-01-01'), ('2026-01-06'), ('2026-01-29'), ('2026-04-02'), ('2026-04-03'), ('2026-04-23'),
    ('2026-05-01'), ('2026-08-15'), ('2026-10-12'), ('2026-11-01'), ('2026-12-08'), ('2026-12-25'),
    ('2027-01-01'), ('2027-01-06');
INSERT INTO AGENOT (NOT1COD, NOTCDES, NOTCNOT, NOTBPRI, NOTBALE, NOTTDAT, NOTTAVI, EST2COD, CAT2COD, USU2COD,
                    NOTNFRE, NOTNOPC, NOTNREP, NOTNORD, NOTNSEM, NOTDFIN, NOTNINR, NOTBLAB, VOZ2COD) VALUES
    (1, 'Auditoría interna del almacén', 'Revisar las fichas de recepción de octubre.', 'F', 'T',
        '2026-12-15 10:00:00', '2026-12-15 09:30:00', 1, 3, 'mgarcia', 0, 0, 0, 0, 0, NULL, 0, 'F', 0),
    (2, 'Revisar el correo de reclamaciones', '', 'F', 'T', '2026-11-02 08:30:00', NULL, 2, 2, 'mgarcia',
        1, 0, 2, 0, 0, NULL, 0, 'T', 0),
    (3, 'Parte diario de producción', '', 'F', 'F', '2026-12-01 07:45:00', NULL, 2, 6, 'jlopez',
        1, 1, 0, 0, 0, '2027-03-31', 0, 'F', 0),
    (4, 'Reunión de seguimiento de acciones correctivas', '', 'F', 'T', '2026-09-07 12:00:00', NULL, 1, 1,
        'mgarcia', 2, 0, 1, 0, 14, NULL, 0, 'F', 0),
    (5, 'Calibración de los pies de rey', 'Laboratorio externo.', 'F', 'T', '2026-01-15 00:00:00', NULL, 1, 7,
        'jlopez', 3, 0, 3, 15, 0, NULL, 8, 'T', 0),
    (6, 'Comité de calidad', 'Acta en la carpeta del comité.', 'F', 'T', '2026-01-01 16:00:00', NULL, 1, 1,
        'admin', 3, 1, 1, 4, 5, NULL, 0, 'F', 0),
    (7, 'Renovación del certificado ISO 9001', '', 'F', 'T', '2025-03-31 00:00:00', NULL, 1, 3, 'mgarcia',
        4, 0, 2, 0, 0, NULL, 0, 'T', 0),
    (8, 'Revisión anual por la dirección', '', 'F', 'T', '2025-01-01 10:00:00', NULL, 1, 1, 'admin',
        4, 1, 0, 0, 1, NULL, 0, 'F', 0),
    (9, 'Cita médica', '', 'T', 'F', '2026-12-17 11:15:00', NULL, 0, 8, 'mgarcia', 0, 0, 0, 0, 0, NULL, 0, 'F', 0),
    (10, 'Visita a Talleres Ebro', 'Llevar la muestra del lote 4471.', 'F', 'T', '2026-12-18 09:00:00', NULL,
        1, 4, 'jlopez', 0, 2, 1, 0, 510510, '2026-12-31', 0, 'F', 0),
    (11, 'Curso de prevención de riesgos', '', 'F', 'F', '2026-12-14 15:30:00', NULL, 3, 5, 'mgarcia',
        0, 0, 0, 0, 0, NULL, 0, 'F', 0);
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('AGENOT', 11), ('AGEEST', 4), ('AGECAT', 8), ('AGENOP', 4);
