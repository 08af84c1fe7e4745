#pragma once

#include <sesion_informes.h>

#include <support/controls.h>

#include <QApplication>

namespace dovra::test {

// The people and incidences of the evaluation tests, beside the sample company's: a manager (lruiz, profile
// 4, role 3) and two deciders (profile 5, role 4): dnavarro heads Mantenimiento, whose members are lruiz and
// mgarcia; eortiz heads Almacén, whose job position dnavarro holds. Incidences 1 (customer claim, V.R. 4,
// non-conformity 1), 2 (supplier), 3 (process, not rated), 4 (process, V.R. 5, non-conformity 2), 5 (no
// kind).
inline const char* const kDatosValoracion = R"sql(
INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (4, 'Gerencia'), (5, 'Decisor');
UPDATE ACCCLT SET CLTNVAL = 5 WHERE CLTCTAB = 'ACCPER';
INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES
    (4, 'RCA_VAL', 'T', 3),
    (5, 'RCA_VAL', 'T', 4);

INSERT INTO ACCGRU (GRU1COD, GRUCDES, USU2COD, GRUBDEP) VALUES
    (5, 'Mantenimiento', 'dnavarro', 'F'),
    (6, 'Almacén', 'eortiz', 'T');
INSERT INTO ACCUYG (USU3COD, GRU3COD) VALUES ('lruiz', 5), ('mgarcia', 5);
INSERT INTO ACCCAR (CAR1COD, CARCDES, GRU2COD, CAR2COD, PER2COD) VALUES (5, 'Encargado de almacén', 6, 1, 5);
UPDATE ACCCLT SET CLTNVAL = 6 WHERE CLTCTAB = 'ACCGRU';
UPDATE ACCCLT SET CLTNVAL = 5 WHERE CLTCTAB = 'ACCCAR';

INSERT INTO ACCUSU (USU1COD, USUCNOM, USUCCON, USUCNIF, USUCTEL, USUCEMA, USUCPOB, USUCPRO, USUBUSU, USUDADM,
                    CAR2COD, PER2COD, USUBCON) VALUES
    ('lruiz', 'Luis Ruiz Gómez', '3363220580', '18273645T', '', '', 'Zaragoza', 'Zaragoza', 'T', '2020-01-07', 1,
     4, 'F'),
    ('dnavarro', 'David Navarro Lasheras', '3363220580', '72839104G', '', '', 'Zaragoza', 'Zaragoza', 'T',
     '2021-05-03', 5, 5, 'F'),
    ('eortiz', 'Elena Ortiz Blasco', '3363220580', '25361748P', '', '', 'Zuera', 'Zaragoza', 'T', '2022-09-12',
     1, 5, 'F');

INSERT INTO KALINC (INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, INCNGRA, CLI2COD, PRO2COD, USU2COD, DET2USU,
                    INCCDES, INCCSOL, INCCCOS, CIN2COD, INCNVAR, INCNVAG, INCNVAD, INCDVAR, INCDVAG, INCDVAD,
                    REG2USU, INCTREG, MOD2USU, INCTMOD) VALUES
    (1, 0, 1, '2025-03-10', 1, 4, '10', NULL, NULL, 'mgarcia',
     'El pedido 2025/118 llegó con diez días de retraso.', 'Se adelantó el siguiente envío.', '350 €', NULL,
     4, 3, 0, '2025-03-12', '2025-03-14', NULL, 'mgarcia', '2025-03-10 09:15:00', 'lruiz', '2025-03-14 12:00:00'),
    (2, 0, 0, '2025-04-02', 2, 3, NULL, '2', NULL, 'dnavarro',
     'Palés recibidos con la madera rota.', 'Se devolvieron los palés dañados.', '', 'MAT',
     2, 3, 0, '2025-04-03', '2025-04-04', NULL, 'dnavarro', '2025-04-02 10:30:00', 'lruiz', '2025-04-04 08:45:00'),
    (3, 0, 0, '2025-05-19', 3, 5, NULL, NULL, 'dnavarro', 'lruiz',
     'Fuga de aceite en la prensa hidráulica.', 'Parada de la prensa y limpieza de la zona.', NULL, NULL,
     0, 0, 0, NULL, NULL, NULL, 'lruiz', '2025-05-19 16:05:00', 'lruiz', '2025-05-19 16:05:00'),
    (4, 0, 2, '2025-06-23', 3, 2, NULL, NULL, 'eortiz', 'mgarcia',
     'Etiquetas de lote ilegibles en el almacén.', 'Se reetiquetaron los lotes.', '120 €', 'PRC',
     5, 4, 3, '2025-06-24', '2025-06-25', '2025-06-26', 'mgarcia', '2025-06-23 11:20:00', 'dnavarro',
     '2025-06-26 09:00:00'),
    (5, 0, 0, '2025-07-07', 0, 1, NULL, NULL, NULL, 'eortiz',
     'Incidencia sin tipo recibida por teléfono.', '', NULL, NULL,
     0, 0, 0, NULL, NULL, NULL, 'eortiz', '2025-07-07 13:40:00', 'eortiz', '2025-07-07 13:40:00');
INSERT INTO KALDEC (INC3COD, USU3COD) VALUES (1, 'dnavarro'), (1, 'eortiz'), (4, 'eortiz');
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALINC', 5), ('KALINC_NOC', 2);
)sql";

// A session for printing and exporting on the sample company and the people and incidences above, as
// mgarcia (the quality responsible, evaluation role 2).
class ValoracionTest : public SesionInformesTest {
protected:
    void SetUp() override {
        SesionInformesTest::SetUp();
        const db::Status datos = session.cnnConexion.executeScript(QString::fromUtf8(kDatosValoracion));
        ASSERT_TRUE(datos.ok()) << datos.description().toStdString();
    }

    // The evaluation role of the user's profile: 0 to 4, or no grant at all (-1).
    void rol(const char* usuario, int especial, bool escritura = true) {
        const QVariant perfil =
            valueOf(QStringLiteral("SELECT PER2COD FROM ACCUSU WHERE USU1COD = ?"), {QLatin1String(usuario)});
        run(QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = ? AND FUN3COD = 'RCA_VAL'"), {perfil});
        if (especial >= 0) {
            run(QStringLiteral(
                    "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (?, 'RCA_VAL', ?, ?)"),
                {perfil, escritura ? QStringLiteral("T") : QStringLiteral("F"), especial});
        }
    }
    void comoUsuario(const char* usuario, int especial, bool escritura = true) {
        rol(usuario, especial, escritura);
        session.strUsuario = QLatin1String(usuario);
    }

    QVariant columna(qint32 numero, const char* campo) {
        return valueOf(QStringLiteral("SELECT %1 FROM KALINC WHERE INC1COD = ?").arg(QLatin1String(campo)),
                       {numero});
    }
    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }
};

} // namespace dovra::test
