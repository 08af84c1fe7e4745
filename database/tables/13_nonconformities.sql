-- The corrective actions of each non-conformity (KALACC) and the realisations of each action (KALRAC).
-- Both hang on the non-conformity's key pair (INC2COD, NOC2COD equal to KALINC's INC1COD, NOC1COD), never
-- on its number, so an incidence whose number is taken away and given again finds its actions again.
-- The editor's save replaces all the rows of a non-conformity with new keys; the order of the actions
-- and of an action's realisations is that of their keys. Dates are ISO texts "YYYY-MM-DD".
CREATE TABLE KALACC (
    INC2COD INTEGER NOT NULL DEFAULT 0,
    NOC2COD INTEGER NOT NULL DEFAULT 0,
    ACC1COD INTEGER NOT NULL PRIMARY KEY,
    ACCDFEA TEXT,
    ACCDFEC TEXT,
    ACCCRES TEXT COLLATE ESPANOL,
    ACCCACC TEXT COLLATE ESPANOL
);
-- The actions of one non-conformity, in order.
CREATE INDEX KALACC_INC2COD_NOC2COD ON KALACC (INC2COD, NOC2COD, ACC1COD);

CREATE TABLE KALRAC (
    INC2COD INTEGER NOT NULL DEFAULT 0,
    NOC2COD INTEGER NOT NULL DEFAULT 0,
    ACC2COD INTEGER NOT NULL,
    RAC1COD INTEGER NOT NULL PRIMARY KEY,
    REA2USU TEXT COLLATE ESPANOL,
    VER2USU TEXT COLLATE ESPANOL,
    RACDFPF TEXT,
    RACDFEV TEXT,
    RACCREV TEXT COLLATE ESPANOL
);
-- The realisations of one non-conformity and of one action, in order (the latter also gives each action's
-- latest verification date to the non-conformity list's closing alert without reading the table); the
-- reference check before an employee is deleted.
CREATE INDEX KALRAC_INC2COD_NOC2COD ON KALRAC (INC2COD, NOC2COD, ACC2COD, RAC1COD);
CREATE INDEX KALRAC_ACC2COD ON KALRAC (ACC2COD, RAC1COD, RACDFEV);
CREATE INDEX KALRAC_REA2USU ON KALRAC (REA2USU);
CREATE INDEX KALRAC_VER2USU ON KALRAC (VER2USU);
