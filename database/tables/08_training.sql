-- The training plan: one row per course, numbered by the key counter "ACCCUR"; its teachers (ACCPRO) and
-- its attendees with their evaluation (ACCALU) are rewritten as a whole at every save of the course.
-- States: 'P' planned, 'R' given, 'E' evaluated, 'S' postponed, 'C' cancelled. Flags are 'T' or 'F';
-- dates are ISO text ("YYYY-MM-DD"); hours and days are floating values, 0 when not given.
CREATE TABLE ACCCUR (
    CUR1COD INTEGER NOT NULL PRIMARY KEY,
    CURCDES TEXT COLLATE ESPANOL,
    CURCEST TEXT,
    CURCOBS TEXT COLLATE ESPANOL,
    CURDPRE TEXT,
    CURDINI TEXT,
    CURDFIN TEXT,
    CURNHOR REAL DEFAULT 0,
    CURNDIA REAL DEFAULT 0,
    CURBINT TEXT,
    CURBEXT TEXT,
    CURCEXT TEXT COLLATE ESPANOL,
    -- Counts the saves of the course: a course window's save changes it where it still holds the count the
    -- window read, so a window never rewrites the teachers and attendees another one saved after its read.
    CURNVER INTEGER NOT NULL DEFAULT 0
);
-- The plan list reads the courses in their planned order.
CREATE INDEX ACCCUR_CURDPRE ON ACCCUR (CURDPRE, CUR1COD);

CREATE TABLE ACCPRO (
    CUR3COD INTEGER NOT NULL,
    USU3COD TEXT COLLATE ESPANOL NOT NULL,
    PRIMARY KEY (CUR3COD, USU3COD)
);
-- The reference check before an employee is deleted.
CREATE INDEX ACCPRO_USU3COD ON ACCPRO (USU3COD);

-- ALUNEVA: score 1 to 5, 0 when not evaluated; USU2COD: the evaluator, an empty text when none.
CREATE TABLE ACCALU (
    CUR3COD INTEGER NOT NULL,
    USU3COD TEXT COLLATE ESPANOL NOT NULL,
    USU2COD TEXT COLLATE ESPANOL DEFAULT '',
    ALUNEVA INTEGER DEFAULT 0,
    ALUDEVA TEXT,
    ALUBADE TEXT,
    ALUCCOM TEXT COLLATE ESPANOL,
    ALUBNAS TEXT,
    PRIMARY KEY (CUR3COD, USU3COD)
);
-- The reference checks before an employee is deleted, and the employee's evaluated training.
CREATE INDEX ACCALU_USU3COD ON ACCALU (USU3COD);
CREATE INDEX ACCALU_USU2COD ON ACCALU (USU2COD);
