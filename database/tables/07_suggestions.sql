-- Staff suggestions: one row per suggestion, numbered by the key counter "KALSUG". No window deletes a
-- row; the author (USU2COD) refers to ACCUSU, which keeps the employee from being deleted. Dates are
-- ISO text ("YYYY-MM-DD"), the stamps ISO date and time; flags "T" or "" (Null until first answered).
CREATE TABLE KALSUG (
    SUG1COD INTEGER NOT NULL PRIMARY KEY,
    USU2COD TEXT COLLATE ESPANOL,
    SUGDFEC TEXT,
    SUGCDES TEXT COLLATE ESPANOL,
    SUGCDE1 TEXT COLLATE ESPANOL,
    SUGCDE2 TEXT COLLATE ESPANOL,
    SUGCDE3 TEXT COLLATE ESPANOL,
    SUGBCON TEXT,
    SUGDCON TEXT,
    SUGCCOP TEXT COLLATE ESPANOL,
    SUGBENT TEXT,
    SUGDENT TEXT,
    SUGTREG TEXT,
    SUGTMOD TEXT,
    REG2USU TEXT COLLATE ESPANOL,
    MOD2USU TEXT COLLATE ESPANOL
);
-- The reference check before an employee is deleted, and the follow-up list's author filter.
CREATE INDEX KALSUG_USU2COD ON KALSUG (USU2COD);
