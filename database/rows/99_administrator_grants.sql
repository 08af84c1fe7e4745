-- Runs after every catalogue script: the administrator profile holds a write grant on every
-- functionality of the catalogue, whichever subsystems have added theirs.
INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD)
SELECT 1, FUN1COD, 'T', 0 FROM ACCFUN WHERE FUN1COD NOT LIKE 'SEP%';
