-- The tasks of a job position (ACCCAR), rewritten as a whole at every save of its requirements sheet,
-- each with a fresh key of counter "ACCTAR", so that key order is the order the sheet lists them in.
CREATE TABLE ACCTAR (
    TAR1COD INTEGER NOT NULL PRIMARY KEY,
    TARCDES TEXT COLLATE ESPANOL,
    CAR2COD INTEGER DEFAULT 0
);
CREATE INDEX ACCTAR_CAR2COD ON ACCTAR (CAR2COD, TAR1COD);

-- The titles and training of an employee entered by hand in his qualification record, rewritten as a
-- whole at every save of it with fresh keys of counter "ACCTIT". TITBANT 'T': outside the company's
-- training plan; anything else: within it. TITBADE 'T': evidence attached. Dates are ISO text or NULL.
CREATE TABLE ACCTIT (
    TIT1COD INTEGER NOT NULL PRIMARY KEY,
    USU2COD TEXT COLLATE ESPANOL,
    TITCDES TEXT COLLATE ESPANOL,
    TITCOBS TEXT COLLATE ESPANOL,
    TITBADE TEXT,
    TITBANT TEXT,
    TITDINI TEXT,
    TITDFIN TEXT
);
CREATE INDEX ACCTIT_USU2COD ON ACCTIT (USU2COD, TITDINI, TIT1COD);
