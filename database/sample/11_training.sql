-- The sample company's training plan for 2026 (planned, given, evaluated, postponed and cancelled courses,
-- internal and external) and one course of 2024 with its evaluated attendee, the retired employee. The
-- given course's evaluation deadline has passed, so the plan's alert shows it. The counter stands at the
-- last course.
INSERT INTO ACCCUR (CUR1COD, CURCDES, CURCEST, CURCOBS, CURDPRE, CURDINI, CURDFIN, CURNHOR, CURNDIA, CURBINT,
                    CURBEXT, CURCEXT, CURNVER) VALUES
    (1, 'Prevención de riesgos laborales en el taller', 'E', 'Obligatorio para el personal de planta.',
        '2026-02-02', '2026-02-09', '2026-02-13', 20, 15, 'T', 'F', '', 1),
    (2, 'Auditorías internas ISO 9001:2015', 'R', 'Curso del plan anual de calidad.', '2026-04-06',
        '2026-04-13', '2026-04-17', 16.5, 30, 'F', 'T', 'Centro de Formación Aragón Calidad', 1),
    (3, 'Manejo seguro de carretillas elevadoras', 'P', '', '2026-10-05', NULL, NULL, 8, 0, 'T', 'F', '', 1),
    (4, 'Control estadístico de procesos', 'S', 'Pospuesto al próximo ejercicio.', '2026-06-01', NULL, NULL,
        12, 0, 'T', 'F', '', 1),
    (5, 'Inglés técnico', 'C', '', '2026-09-14', NULL, NULL, 40, 0, 'F', 'T', 'Academia Zaragoza Idiomas', 1),
    (6, 'Primeros auxilios', 'E', '', '2024-05-13', '2024-05-20', '2024-05-21', 6, 10, 'F', 'T',
        'Cruz Roja Zaragoza', 1);
-- Teachers of the internal courses; attendees evaluated, pending and absent. The postponed and the
-- cancelled courses have nobody yet. Only employees no test deletes are named.
INSERT INTO ACCPRO (CUR3COD, USU3COD) VALUES (1, 'mgarcia'), (3, 'dnavarro'), (4, 'mgarcia');
INSERT INTO ACCALU (CUR3COD, USU3COD, USU2COD, ALUNEVA, ALUDEVA, ALUBADE, ALUCCOM, ALUBNAS) VALUES
    (1, 'cmoreno', 'mgarcia', 5, '2026-02-20', 'T', 'Aplica las medidas en su puesto.', 'F'),
    (1, 'fblasco', 'mgarcia', 4, '2026-02-23', 'F', 'Conviene repasar el uso de los equipos de protección.',
     'F'),
    (1, 'lruiz', '', 0, NULL, 'F', 'De viaje durante el curso.', 'T'),
    (2, 'eortiz', 'mgarcia', 5, '2026-05-04', 'T', 'Certificado de auditora interna.', 'F'),
    (2, 'dnavarro', '', 0, NULL, 'F', '', 'F'),
    (3, 'cmoreno', '', 0, NULL, 'F', '', 'F'),
    (3, 'fblasco', '', 0, NULL, 'F', '', 'F'),
    (3, 'imarin', '', 0, NULL, 'F', '', 'F'),
    (6, 'rmartin', '', 5, '2024-05-27', 'T', 'Certificado entregado.', 'F');
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('ACCCUR', 6);
