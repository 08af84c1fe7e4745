-- The sample company's corrective actions. Non-conformity 1 (the customer claim, incidence 1) has one
-- action, closed and verified. Non-conformity 2 (incidence 4) has two open actions: the first one's
-- realisations were verified two days ago, so the closing alert shows it; the second one waits for a
-- verification next week. The audit non-conformity 3 takes the next number of the shared sequence and has
-- one open action whose verification is due in five days. The dates near today are taken when the
-- database is made, so the alert behaves the same whenever the sample is built. Realisers and verifiers are
-- employees no test deletes.
INSERT INTO KALINC (INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, INCNGRA, INCNVAR, INCDVAR, INCCAUD, INCCDET,
                    INCCDES, REG2USU, INCTREG, MOD2USU, INCTMOD) VALUES
    (0, 3, 3, '2025-10-21', 4, 4, 4, '2025-10-22', 'Auditoría interna', 'Equipo auditor interno',
     'Los registros de calibración de los pies de rey no indican el patrón empleado. Ref. informe AI-2025/02.',
     'mgarcia', '2025-10-22', 'mgarcia', '2025-10-22');
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALINC_NOC', 3);

INSERT INTO KALACC (INC2COD, NOC2COD, ACC1COD, ACCDFEA, ACCDFEC, ACCCRES, ACCCACC) VALUES
    (1, 0, 1, '2025-03-17', '2025-05-30',
     'El transportista no recibió el aviso de cambio de muelle y el pedido quedó retenido en su almacén.',
     'Avisar al transportista de cada cambio de muelle por escrito. Evidencia: correos de aviso de abril.'),
    (4, 0, 2, '2025-06-30', NULL,
     'La impresora de etiquetas del almacén trabajaba con el cabezal gastado.',
     'Cambiar el cabezal y revisarlo cada mes en el plan de mantenimiento.'),
    (4, 0, 3, '2025-07-14', NULL,
     'Nadie comprobaba la legibilidad de las etiquetas antes de ubicar los lotes.',
     'Añadir la comprobación de la etiqueta a la hoja de recepción del almacén.'),
    (0, 3, 4, '2025-10-27', NULL,
     'El formato de registro de calibración no tiene campo para el patrón.',
     'Revisar el formato de registro y formar a los operarios en su uso.');
INSERT INTO KALRAC (INC2COD, NOC2COD, ACC2COD, RAC1COD, REA2USU, VER2USU, RACDFPF, RACDFEV, RACCREV) VALUES
    (1, 0, 1, 1, 'lruiz', 'mgarcia', '2025-04-15', '2025-05-28', 'Eficaz: ningún retraso desde abril.'),
    (4, 0, 2, 2, 'dnavarro', 'eortiz', date('now', '-30 day'), date('now', '-2 day'),
     'Cabezal cambiado; etiquetas legibles.'),
    (4, 0, 2, 3, 'dnavarro', 'mgarcia', date('now', '-20 day'), NULL, ''),
    (4, 0, 3, 4, 'eortiz', 'mgarcia', date('now', '+3 day'), date('now', '+7 day'), ''),
    (0, 3, 4, 5, 'lruiz', 'mgarcia', date('now', '-10 day'), NULL, ''),
    (0, 3, 4, 6, 'eortiz', 'lruiz', date('now', '+2 day'), date('now', '+5 day'), '');
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALACC', 4), ('KALRAC', 6);
