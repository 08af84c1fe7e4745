-- Runs after every catalogue script: the administrator profile holds a write grant on every
-- functionality of the catalogue, whichever subsystems have added theirs.
INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD)
SELECT 1, FUN1COD, 'T', 0 FROM ACCFUN WHERE FUN1COD NOT LIKE 'SEP%';
-- Where a grant has options, the administrator holds the widest: the annotation search reaches every
-- user's annotations and the incidence evaluation every role. The agenda views' only option keeps a user
-- to his own agenda, so their grants keep none.
UPDATE ACCPYF SET ESP2COD = 1 WHERE PER3COD = 1 AND FUN3COD IN ('AGE_BUS', 'RCA_VAL');
