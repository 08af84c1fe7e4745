-- The menu groups that hold export points, as every catalogue script declares them.
INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('FIC', 'Ficheros', 1, 4, 1, 'F', 'F', 'F', 'F', 'T'),
       ('FIP', 'Ficheros', 1, 4, 0, 'F', 'F', 'F', 'F', 'T');

-- The template manager, last in the files menu after a separator.
INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, FUNBFIJ, FUNBHOJ, FUNCAYU)
VALUES ('FIC_PLA', 'Plantillas de exportación', 2, 90, 1, 'T', 'F', 'F', 'T', 'FIC_PLA.rtf');

-- The eleven export points. The record windows (incidence, suggestion, audit non-conformity) may also
-- keep Word versions of their forms; the list windows keep Excel templates only.
INSERT INTO PLAFUP (FUP1COD, FUPCDES, FUPCICO, FUPCTIP) VALUES
    (1, 'Registro de incidencias', 'INC_REC', 'A'),
    (2, 'Registro de sugerencias', 'SUG_SUG', 'A'),
    (3, 'Valoración de incidencias', 'RCA_VAL', 'E'),
    (4, 'No conformidades', 'RCA_NAC', 'E'),
    (5, 'No conformidades de auditoría', 'RCA_NAU', 'A'),
    (6, 'Seguimiento de sugerencias', 'RCA_SUG', 'E'),
    (7, 'Listado de personal', 'PER_USU', 'E'),
    (8, 'Plan de formación', 'GRH_PAF', 'E'),
    (9, 'Clientes', 'FIC_CLI', 'E'),
    (10, 'Proveedores', 'FIC_PRO', 'E'),
    (11, 'Clases de incidencias', 'FIC_CIN', 'E');

-- Each point under the menu group of the windows that export through it, template export switched on:
-- with no template stored, an export writes the plain sheet. The users list reads point 7 under PER or
-- GRH and the customer list point 9 under FIP (the files group of module 0) or FIC (that of module 1),
-- by the module the main window shows.
INSERT INTO PLAFYF (FUP3COD, FUN3COD, FYFBHAB) VALUES
    (1, 'INC', 'T'),
    (2, 'SUG', 'T'),
    (3, 'RCA', 'T'),
    (4, 'RCA', 'T'),
    (5, 'RCA', 'T'),
    (6, 'RCA', 'T'),
    (7, 'PER', 'T'),
    (7, 'GRH', 'T'),
    (8, 'GRH', 'T'),
    (9, 'FIP', 'T'),
    (9, 'FIC', 'T'),
    (10, 'FIC', 'T'),
    (11, 'FIC', 'T');
