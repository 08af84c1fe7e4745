-- The sample company's incidence classes: one for every kind, one of no kind, one a spreadsheet gave
-- an unknown kind (-1), and codes 9 and 10 that sort as texts. No incidence is recorded, so that the
-- registers the other tests delete from stay free of references.
INSERT INTO KALCIN (CIN1COD, CINCDES, CINNTIP) VALUES
    ('ENT', 'Retraso en la entrega', 1),
    ('DOC', 'Documentación incompleta', 0),
    ('MAT', 'Material defectuoso', 2),
    ('PRC', 'Proceso fuera de control', 3),
    ('9', 'Embalaje dañado', 2),
    ('10', 'Otras causas', -1);
