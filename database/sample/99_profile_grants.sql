-- Runs after every catalogue script: the quality responsible may change everything but the
-- database itself and the users; an employee may only look; the management and the deciders only
-- value incidences.
INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD)
SELECT 2, FUN1COD, 'T', 0 FROM ACCFUN
WHERE FUN1COD NOT LIKE 'SEP%' AND FUN1COD NOT LIKE 'CON%' AND FUN1COD NOT LIKE 'PER%';
INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD)
SELECT 3, FUN1COD, 'F', 0 FROM ACCFUN
WHERE FUN1COD NOT LIKE 'SEP%' AND FUN1COD NOT LIKE 'CON%' AND FUN1COD NOT LIKE 'PER%';
INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD)
SELECT P.PER1COD, F.FUN1COD, 'F', 0 FROM ACCFUN F, ACCPER P
WHERE P.PER1COD IN (4, 5) AND F.FUN1COD IN ('RCA', 'RCA_VAL');
-- The roles in the incidence evaluation: the administrator (the general manager) keeps every role, as
-- the catalogue gives him; the management (lruiz) values as the manager, the quality responsible as such,
-- and an employee or a decider as a decider of the groups he heads: jlopez heads Producción, whose job
-- positions the operators hold; dnavarro heads Mantenimiento by its members; eortiz heads Almacén, whose
-- job position dnavarro holds.
UPDATE ACCPYF SET ESP2COD = 2 WHERE PER3COD = 2 AND FUN3COD = 'RCA_VAL';
UPDATE ACCPYF SET PYFBESC = 'T', ESP2COD = 4 WHERE PER3COD IN (3, 5) AND FUN3COD = 'RCA_VAL';
UPDATE ACCPYF SET PYFBESC = 'T', ESP2COD = 3 WHERE PER3COD = 4 AND FUN3COD = 'RCA_VAL';
