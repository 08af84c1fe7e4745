-- The sample company's training plan for 2026 and one course of 2025: internal courses taught by the
-- quality responsible, an external one, evaluated, pending and absent attendees, a postponed and a
-- cancelled course. Only the employees the other samples keep are teachers, attendees or evaluators, so
-- that those the sample lets be deleted stay free of references. The counter stands at the last course.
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
    (6, 'Primeros auxilios', 'E', '', '2025-05-12', '2025-05-19', '2025-05-20', 6, 10, 'F', 'T',
        'Cruz Roja Zaragoza', 1);
INSERT INTO ACCPRO (CUR3COD, USU3COD) VALUES (1, 'mgarcia'), (3, 'mgarcia'), (4, 'mgarcia');
INSERT INTO ACCALU (CUR3COD, USU3COD, USU2COD, ALUNEVA, ALUDEVA, ALUBADE, ALUCCOM, ALUBNAS) VALUES
    (1, 'admin', 'mgarcia', 4, '2026-02-20', 'T', 'Aplica las medidas en su puesto.', 'F'),
    (2, 'admin', 'mgarcia', 3, '2026-04-30', 'F', '', 'F'),
    (2, 'mgarcia', '', 0, NULL, 'F', '', 'F'),
    (3, 'admin', '', 0, NULL, 'F', '', 'F'),
    (6, 'mgarcia', 'admin', 5, '2025-05-27', 'T', 'Certificado entregado.', 'F'),
    (6, 'rmartin', '', 0, NULL, 'F', 'No asistió por baja médica.', 'T');
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('ACCCUR', 6);
