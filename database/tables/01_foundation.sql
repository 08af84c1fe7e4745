-- Installation parameters: one row, which comes with the templates and is never inserted or deleted.
CREATE TABLE ACCPAR (
    PARCVBD TEXT COLLATE ESPANOL,
    PARCLEC TEXT COLLATE ESPANOL,
    PARCNOM TEXT COLLATE ESPANOL,
    PARCLOG BLOB,
    PARCLOL INTEGER,
    PARNALC INTEGER,
    PARNMIN INTEGER
);

-- Technical-key counters: the last value handed out per counter name.
CREATE TABLE ACCCLT (
    CLTCTAB TEXT COLLATE ESPANOL NOT NULL PRIMARY KEY,
    CLTNVAL INTEGER NOT NULL
);
