#pragma once

#include <sesion_informes.h>

#include <nonconformities/accion_correctiva.h>

#include <db/recordset.h>
#include <foundation/editing_controller.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

namespace dovra::test {

// The people and non-conformities of the editor's tests, with codes and numbers clear of the sample
// company's: ncresp (profile 90, with the write grant of RCA_NAC) works with them; ncdec heads a group
// (a decider), ncbaja has left. Non-conformity 901 is incidence 9001 (an internal-process incidence of
// ncana) with decider ncdec and two actions, the first with the realisations of ncana, ncbeto and ncbaja;
// 902 is an audit non-conformity without actions; 903 is incidence 9003 without actions.
inline const char* const kDatosEditor = R"sql(
INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (90, 'Acciones correctivas');
INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (90, 'RCA_NAC', 'T', NULL);
INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, USUDADM, USUDBAJ, PER2COD) VALUES
    ('ncresp', 'Rosa Espinosa Calvo', 'T', '2020-01-07', NULL, 90),
    ('ncana', 'Ana Prieto Lasala', 'F', '2020-01-07', NULL, 0),
    ('ncbeto', 'Beto Salas Ibarra', 'F', '2020-01-07', NULL, 0),
    ('ncbaja', 'Carmen Bajo Ruiz', 'F', '2020-01-07', '2025-01-31', 0),
    ('ncdec', 'Diego Esteban Campo', 'T', '2020-01-07', NULL, 0);
INSERT INTO ACCGRU (GRU1COD, GRUCDES, USU2COD, GRUBDEP) VALUES (90, 'Calidad de planta', 'ncdec', 'F');
INSERT INTO KALINC (INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, INCNGRA, USU2COD, DET2USU, INCCDES, INCCSOL,
                    INCNVAR, INCNVAG, INCNVAD, INCDVAR, REG2USU, INCTREG, MOD2USU, INCTMOD) VALUES
    (9001, 0, 901, '2025-03-10', 3, 4, 'ncana', 'ncbeto', 'Rebabas en la pieza 34.', 'Se repasaron a mano.',
     4, 3, 0, '2025-03-11', 'ncresp', '2025-03-10 09:00:00', 'ncresp', '2025-03-11 10:00:00'),
    (9003, 0, 903, '2025-04-02', 3, 5, 'ncana', 'ncana', 'Sin acciones todavía.', '',
     5, 0, 0, '2025-04-03', 'ncresp', '2025-04-02 09:00:00', 'ncresp', '2025-04-03 10:00:00');
INSERT INTO KALINC (INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, INCNGRA, INCCDES, INCCAUD, INCCDET, INCNVAR,
                    INCDVAR, REG2USU, INCTREG, MOD2USU, INCTMOD) VALUES
    (0, 902, 902, '2025-05-06', 4, 5, 'Registros de calibración sin firmar.', 'Auditoría interna', 'Equipo auditor',
     5, '2025-05-06', 'ncresp', '2025-05-06', 'ncresp', '2025-05-06');
INSERT INTO KALDEC (INC3COD, USU3COD) VALUES (9001, 'ncdec');
INSERT INTO KALACC (INC2COD, NOC2COD, ACC1COD, ACCDFEA, ACCDFEC, ACCCRES, ACCCACC) VALUES
    (9001, 0, 9101, '2025-03-15', NULL, 'Herramienta desgastada.', 'Cambio de la fresa.'),
    (9001, 0, 9102, '2025-03-20', NULL, 'Falta de control.', 'Control de rebabas en cada lote.');
INSERT INTO KALRAC (INC2COD, NOC2COD, ACC2COD, RAC1COD, REA2USU, VER2USU, RACDFPF, RACDFEV, RACCREV) VALUES
    (9001, 0, 9101, 9201, 'ncana', 'ncbeto', '2025-03-20', '2025-03-22', 'A'),
    (9001, 0, 9101, 9202, 'ncbeto', 'ncana', '2025-03-21', NULL, 'B'),
    (9001, 0, 9101, 9203, 'ncbaja', 'ncana', '2025-03-22', NULL, 'C');
INSERT OR REPLACE INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALACC', 9500), ('KALRAC', 9600);
)sql";

// A session for printing as ncresp on the sample company with the rows above.
class EditorTest : public SesionInformesTest {
protected:
    void SetUp() override {
        SesionInformesTest::SetUp();
        const db::Status datos = session.cnnConexion.executeScript(QString::fromUtf8(kDatosEditor));
        ASSERT_TRUE(datos.ok()) << datos.description().toStdString();
        session.strUsuario = QStringLiteral("ncresp");
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* ventana = qobject_cast<AccionCorrectiva*>(w)) {
                ventana->controlador().setModified(false);
                ventana->close();
            }
        }
        SesionInformesTest::TearDown();
    }

    QPointer<AccionCorrectiva> abrir(qint32 numero) {
        QPointer<AccionCorrectiva> ventana = AccionCorrectiva::Abrir(session, numero, nullptr);
        EXPECT_TRUE(ventana);
        // It reads its non-conformity once its show has been handled.
        QCoreApplication::processEvents();
        return ventana;
    }
    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }
    // The stored actions of a non-conformity in order: "date|closing|result|action".
    QStringList accionesGuardadas(qint32 incidencia, qint32 noConformidad) {
        QStringList filas;
        db::Recordset r;
        EXPECT_TRUE(
            r.open(session.cnnConexion,
                   QStringLiteral("SELECT ACCDFEA, COALESCE(ACCDFEC, ''), ACCCRES, ACCCACC FROM KALACC "
                                  "WHERE INC2COD = ? AND NOC2COD = ? ORDER BY ACC1COD"),
                   {incidencia, noConformidad})
                .ok());
        for (; !r.eof(); static_cast<void>(r.moveNext())) {
            filas << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                 r.value(3).toString()}
                         .join(QLatin1Char('|'));
        }
        return filas;
    }
};

} // namespace dovra::test
