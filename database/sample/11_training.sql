-- The sample company's training plan for 2026 (planned, given, evaluated, postponed and cancelled courses,
-- internal and external) and one course of 2024 with its evaluated attendee. Only the retired employee
-- attends: the other sample employees are deleted, or refused for other reasons, by the users register's
-- tests, so they stay free of training references. The counter stands at the last course.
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
INSERT INTO ACCALU (CUR3COD, USU3COD, USU2COD, ALUNEVA, ALUDEVA, ALUBADE, ALUCCOM, ALUBNAS) VALUES
    (6, 'rmartin', '', 5, '2024-05-27', 'T', 'Certificado entregado.', 'F');
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('ACCCUR', 6);
