-- Export templates: each template file kept whole, with its kind (W Word, E Excel) and the default mark
-- ('T') of its export point and kind.
CREATE TABLE PLAPLA (
    PLA1COD INTEGER NOT NULL PRIMARY KEY,
    PLACNOM TEXT COLLATE ESPANOL,
    PLACNFI TEXT COLLATE ESPANOL,
    PLACTIP TEXT,
    PLABPRE TEXT,
    PLANLON INTEGER,
    PLACFIC BLOB,
    FUP2COD INTEGER
);
CREATE INDEX PLAPLA_FUP2COD ON PLAPLA (FUP2COD);

-- Export points: the numbered places of the program that export through templates. FUPCICO names the
-- functionality whose small picture stands for the point; FUPCTIP the kinds it takes (W, E, A both).
CREATE TABLE PLAFUP (
    FUP1COD INTEGER NOT NULL PRIMARY KEY,
    FUPCDES TEXT COLLATE ESPANOL,
    FUPCICO TEXT COLLATE ESPANOL,
    FUPCTIP TEXT
);

-- Placement of an export point under a menu group, with the switch of template export ('T' on, 'F' off).
CREATE TABLE PLAFYF (
    FUP3COD INTEGER NOT NULL,
    FUN3COD TEXT COLLATE ESPANOL NOT NULL,
    FYFBHAB TEXT,
    PRIMARY KEY (FUP3COD, FUN3COD)
);
