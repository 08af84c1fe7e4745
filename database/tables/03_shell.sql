-- The items of each user's two configurable toolbars: one row per user and code, in UYFNORD order
-- within each toolbar. Codes beginning with SEP are separators.
CREATE TABLE ACCUYF (
    USU3COD TEXT COLLATE ESPANOL NOT NULL,
    FUN3COD TEXT COLLATE ESPANOL NOT NULL,
    UYFNTBR INTEGER NOT NULL,
    UYFNORD INTEGER NOT NULL,
    PRIMARY KEY (USU3COD, FUN3COD)
);

-- The default toolbar items, copied for a user at his first login and when he restores the defaults.
CREATE TABLE ACCTOI (
    FUN3COD TEXT COLLATE ESPANOL NOT NULL PRIMARY KEY,
    TOINTBR INTEGER NOT NULL,
    TOINORD INTEGER NOT NULL
);
