-- The sample company's job positions, their tasks and requirements, and the titles of its employees.
UPDATE ACCCAR SET CARCCEA = 'Titulación superior en Ingeniería o Administración de Empresas.',
                  CARCRFA = 'Dirección de equipos y gestión de la calidad (ISO 9001).',
                  CARCEXR = 'Diez años en puestos de dirección.',
                  CARCCAP = 'Liderazgo, capacidad de decisión y de negociación.', CARCOBS = ''
WHERE CAR1COD = 1;
UPDATE ACCCAR SET CARCCEA = 'Ingeniería técnica industrial.',
                  CARCRFA = 'Auditor interno de sistemas de gestión de la calidad.',
                  CARCEXR = 'Tres años en un departamento de calidad.',
                  CARCCAP = 'Rigor, método y trato con clientes y proveedores.',
                  CARCOBS = 'Representa a la dirección ante el sistema de calidad.'
WHERE CAR1COD = 2;
UPDATE ACCCAR SET CARCCEA = 'Formación profesional de grado superior en Mecánica.',
                  CARCRFA = 'Prevención de riesgos laborales, nivel intermedio.',
                  CARCEXR = 'Cinco años en producción, dos de ellos al frente de un turno.',
                  CARCCAP = 'Organización y mando de personas.', CARCOBS = ''
WHERE CAR1COD = 3;
UPDATE ACCCAR SET CARCCEA = 'Educación secundaria obligatoria.',
                  CARCRFA = 'Manejo de carretillas elevadoras; prevención de riesgos, nivel básico.',
                  CARCEXR = 'No se requiere.', CARCCAP = 'Atención y trabajo en equipo.',
                  CARCOBS = 'Turnos rotativos de mañana y tarde.'
WHERE CAR1COD = 4;

INSERT INTO ACCTAR (TAR1COD, TARCDES, CAR2COD) VALUES
    (1, 'Fijar la política y los objetivos de la calidad.', 1),
    (2, 'Revisar el sistema de calidad una vez al año.', 1),
    (3, 'Mantener el manual y los procedimientos de calidad.', 2),
    (4, 'Planificar y realizar las auditorías internas.', 2),
    (5, 'Valorar las incidencias y seguir las acciones correctivas.', 2),
    (6, 'Planificar la producción semanal.', 3),
    (7, 'Asignar los puestos de cada turno.', 3),
    (8, 'Preparar y alimentar la máquina asignada.', 4),
    (9, 'Registrar las piezas defectuosas del turno.', 4);

INSERT INTO ACCTIT (TIT1COD, USU2COD, TITCDES, TITCOBS, TITBADE, TITBANT, TITDINI, TITDFIN) VALUES
    (1, 'mgarcia', 'Ingeniería Técnica Industrial', 'Universidad de Zaragoza.', 'T', 'T', '2010-09-15', '2014-06-30'),
    (2, 'mgarcia', 'Auditor interno ISO 9001', 'Curso de 40 horas.', 'T', 'T', '2018-03-05', '2018-03-16'),
    (3, 'mgarcia', 'Gestión de la calidad total', 'Impartido en la empresa por la consultora.', 'F', 'F', '2021-05-10', '2021-05-14'),
    (4, 'jlopez', 'Técnico superior en Mecánica', '', 'T', 'T', '2012-09-15', '2014-06-20'),
    (5, 'jlopez', 'Prevención de riesgos laborales, nivel intermedio', '', 'F', 'F', '2022-01-17', NULL),
    (6, 'poneil', 'Carné de carretillero', 'Renovado en 2025.', 'T', 'T', '2023-05-08', '2023-05-09');

-- Temporary staff of the workshop, trained by the training plan: employees without a user account or a
-- job position yet.
INSERT INTO ACCUSU (USU1COD, USUCNOM, USUCCON, USUCNIF, USUCTEL, USUCEMA, USUCPOB, USUCPRO, USUBUSU, USUDADM,
                    CAR2COD, PER2COD, USUBCON) VALUES
    ('cmoreno', 'Carmen Moreno Aznar', NULL, '17650392D', '976 512 344', '', 'Zaragoza', 'Zaragoza', 'F',
     '2024-09-02', 0, 0, 'F'),
    ('fblasco', 'Fernando Blasco Ibáñez', NULL, '25918406X', '976 512 345', '', 'La Muela', 'Zaragoza', 'F',
     '2025-01-13', 0, 0, 'F'),
    ('imarin', 'Irene Marín Sancho', NULL, '73204851J', '976 512 346', '', 'Zaragoza', 'Zaragoza', 'F',
     '2026-03-02', 0, 0, 'F');

INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('ACCTAR', 9), ('ACCTIT', 6);
