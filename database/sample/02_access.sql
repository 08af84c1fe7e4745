-- The sample company's people and their passwords: admin/admin (the account the sample-data notice names),
-- mgarcia/calidad, jlopez/empleado. A password is written after "plain:"; the generator stores its
-- Argon2id hash instead, so the sample database holds no digest that can be turned back into a password.
INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (2, 'Responsable de calidad'), (3, 'Empleado');
UPDATE ACCCLT SET CLTNVAL = 3 WHERE CLTCTAB = 'ACCPER';

INSERT INTO ACCGRU (GRU1COD, GRUCDES, USU2COD, GRUBDEP) VALUES
    (1, 'Dirección', 'admin', 'T'),
    (2, 'Calidad', 'mgarcia', 'T'),
    (3, 'Producción', 'jlopez', 'T'),
    (4, 'Comité de calidad', 'mgarcia', 'F');
INSERT INTO ACCUYG (USU3COD, GRU3COD) VALUES ('admin', 4), ('mgarcia', 4);

INSERT INTO ACCCAR (CAR1COD, CARCDES, GRU2COD, CAR2COD, PER2COD) VALUES
    (1, 'Director general', 1, 0, 1),
    (2, 'Responsable de calidad', 2, 1, 2),
    (3, 'Jefe de producción', 3, 1, 3),
    (4, 'Operario de producción', 3, 3, 3);

INSERT INTO ACCUSU (USU1COD, USUCNOM, USUCCON, USUCNIF, USUCTEL, USUCEMA, USUCPOB, USUCPRO, USUBUSU, USUDADM,
                    CAR2COD, PER2COD, USUBCON) VALUES
    ('admin', 'Administrador del sistema', 'plain:admin', '', '', '', 'Zaragoza', 'Zaragoza', 'T', '2020-01-07', 1, 1, 'F'),
    ('mgarcia', 'María García Pérez', 'plain:calidad', '25184763K', '976 512 340', 'mgarcia@ejemplo.example', 'Zaragoza',
     'Zaragoza', 'T', '2020-03-02', 2, 2, 'F'),
    ('jlopez', 'José López Martín', 'plain:empleado', '17492036B', '976 512 341', 'jlopez@ejemplo.example', 'Utebo',
     'Zaragoza', 'T', '2021-09-13', 3, 3, 'F'),
    ('asanz', 'Ana Sanz Lorente', NULL, '73016598R', '976 512 342', '', 'Cuarte de Huerva', 'Zaragoza', 'F',
     '2022-02-01', 4, 0, 'F'),
    ('poneil', 'Patricia O''Neil Ruiz', NULL, '29471035M', '976 512 343', 'poneil@ejemplo.example', 'Zaragoza',
     'Zaragoza', 'F', '2023-04-17', 4, 0, 'F');

-- A former employee: retired, his user account with it.
INSERT INTO ACCUSU (USU1COD, USUCNOM, USUCCON, USUCNIF, USUCTEL, USUCEMA, USUCPOB, USUCPRO, USUBUSU, USUDADM,
                    USUDBAJ, CAR2COD, PER2COD, USUBCON) VALUES
    ('rmartin', 'Ramón Martín Gil', 'plain:calidad', '16083527L', '', '', 'Huesca', 'Huesca', 'T', '2020-05-04',
     '2024-10-31', 3, 3, 'F');

INSERT INTO ACCHDC (HDC1COD, USU2COD, CAR2COD, HDCDINI, HDCDFIN) VALUES
    (1, 'admin', 1, '2020-01-07', NULL),
    (2, 'mgarcia', 2, '2020-03-02', NULL),
    (3, 'jlopez', 4, '2021-09-13', '2023-06-30'),
    (4, 'jlopez', 3, '2023-06-30', NULL),
    (5, 'asanz', 4, '2022-02-01', NULL),
    (6, 'poneil', 4, '2023-04-17', NULL),
    (7, 'rmartin', 3, '2020-05-04', '2024-10-31');

INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('ACCGRU', 4), ('ACCCAR', 4), ('ACCHDC', 7);
