#pragma once

#include <sesion_informes.h>

#include <nonconformities/no_conformidades.h>

#include <db/values.h>

namespace dovra::test {

// The people, registers and non-conformities of the list tests, in tables emptied of every incidence,
// action and realisation first, the incidence counter at 906: incidence 901 (customer claim, number 7, two
// actions, the first open), 902 (supplier, number 12, V.R. 5), 903 (internal process, number 3), 904 (no
// kind, number 100), the audit non-conformity 905 (number 40, its origin and detector as texts) and incidence
// 906, valued 2 and so no non-conformity.
inline const char* const kDatosNoConformidades = R"sql(
DELETE FROM KALRAC;
DELETE FROM KALACC;
DELETE FROM KALDEC;
DELETE FROM KALINC;
INSERT INTO ACCUSU (USU1COD, USUCNOM) VALUES
    ('ncana', 'Ana Lasarte Puyo'), ('ncbea', 'Beatriz Solans Mur'), ('nccarlos', 'Carlos Vicén Alda');
INSERT INTO KALCLI (CLI1COD, CLICNOM) VALUES ('NCC1', 'Conservas del Moncayo');
INSERT INTO KALPRO (PRO1COD, PROCNOM) VALUES ('NCP1', 'Envases Huerva');
INSERT INTO KALCIN (CIN1COD, CINCDES, CINNTIP) VALUES ('NCX', 'Entrega fuera de plazo', 1);

INSERT INTO KALINC (INC1COD, NOC1COD, NOC1NUM, INCDFEC, INCNTIP, INCNGRA, CLI2COD, PRO2COD, USU2COD, DET2USU,
                    INCCDES, INCCSOL, CIN2COD, INCNVAR, INCNVAG, INCNVAD, INCDVAR, INCDVAG, INCDVAD,
                    INCCAUD, INCCDET, REG2USU) VALUES
    (901, 0, 7, '2025-03-10', 1, 4, 'NCC1', NULL, NULL, 'ncana', 'Latas abolladas en el pedido 118.',
     'Se repuso el pedido.', 'NCX', 4, 3, 2, '2025-03-12', '2025-03-14', '2025-03-15', NULL, NULL, 'ncbea'),
    (902, 0, 12, '2025-04-02', 2, 3, NULL, 'NCP1', NULL, 'ncbea', 'Envases con la tapa floja.',
     'Se apartó el lote.', NULL, 5, 0, 0, '2025-04-03', NULL, NULL, NULL, NULL, 'ncana'),
    (903, 0, 3, '2025-05-19', 3, 5, NULL, NULL, 'nccarlos', 'ncana', 'Fuga de aceite en la prensa.',
     'Parada de la prensa.', NULL, 4, 0, 0, '2025-05-20', NULL, NULL, NULL, NULL, 'ncana'),
    (904, 0, 100, '2025-07-07', 0, 1, NULL, NULL, NULL, 'nccarlos', 'Aviso por teléfono sin tipo.', '',
     NULL, 4, 0, 0, '2025-07-08', NULL, NULL, NULL, NULL, 'nccarlos'),
    (0, 905, 40, '2025-06-23', 4, 2, NULL, NULL, NULL, NULL, 'Registros de calibración incompletos.',
     'Se completaron.', NULL, 5, 4, 0, '2025-06-24', '2025-06-25', NULL, 'Auditoría interna 2025',
     'Auditor externo', 'ncana'),
    (906, 0, 0, '2025-08-01', 1, 2, 'NCC1', NULL, NULL, 'ncana', 'Sin no conformidad.', '', NULL,
     2, 0, 0, '2025-08-02', NULL, NULL, NULL, NULL, 'ncana');
INSERT OR REPLACE INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALINC', 906);
INSERT INTO KALDEC (INC3COD, USU3COD) VALUES (901, 'ncbea'), (901, 'nccarlos'), (902, 'ncana');
INSERT INTO KALACC (INC2COD, NOC2COD, ACC1COD, ACCDFEA, ACCDFEC, ACCCRES, ACCCACC) VALUES
    (901, 0, 9001, '2025-03-20', NULL, 'Golpes en el transporte.', 'Cambiar el embalaje.'),
    (901, 0, 9002, '2025-03-21', '2025-04-30', 'Falta de formación.', 'Formar al almacén.');
)sql";

// A session for printing and exporting with the rows above.
class NoConformidadesTest : public SesionInformesTest {
protected:
    void SetUp() override {
        SesionInformesTest::SetUp();
        const db::Status datos = session.cnnConexion.executeScript(QString::fromUtf8(kDatosNoConformidades));
        ASSERT_TRUE(datos.ok()) << datos.description().toStdString();
    }

    // An incidence numbered as a non-conformity, with nothing else of interest.
    void noConformidad(qint32 incidencia, qint32 numero) {
        run(QStringLiteral(
                "INSERT INTO KALINC (INC1COD, NOC1NUM, INCDFEC, INCNTIP, INCNGRA, DET2USU, INCNVAR) "
                "VALUES (?, ?, '2025-09-01', 3, 2, 'ncana', 4)"),
            {incidencia, numero});
    }
    // A corrective action of an incidence; closed when a closing date is given.
    void accion(qint32 incidencia, qint32 clave, const QDate& cierre = {}, const QString& texto = {}) {
        run(QStringLiteral("INSERT INTO KALACC (INC2COD, NOC2COD, ACC1COD, ACCDFEA, ACCDFEC, ACCCACC) "
                           "VALUES (?, 0, ?, '2025-09-02', ?, ?)"),
            {incidencia, clave, cierre.isValid() ? QVariant(db::toStoredDate(cierre)) : QVariant(), texto});
    }
    // A realisation of an action, verified on the date given (none: not verified).
    void realizacion(qint32 incidencia, qint32 accionClave, qint32 clave, const QDate& verificada) {
        run(QStringLiteral("INSERT INTO KALRAC (INC2COD, NOC2COD, ACC2COD, RAC1COD, REA2USU, RACDFEV) "
                           "VALUES (?, 0, ?, ?, 'ncana', ?)"),
            {incidencia, accionClave, clave,
             verificada.isValid() ? QVariant(db::toStoredDate(verificada)) : QVariant()});
    }
};

// The rows above with the non-conformities' list window, which a test opens and which is closed after it.
class NoConformidadesVentanaTest : public NoConformidadesTest {
protected:
    void TearDown() override {
        if (NoConformidades* lista = NoConformidades::cargado()) {
            lista->close();
        }
        NoConformidadesTest::TearDown();
    }
    NoConformidades& abrir() {
        NoConformidades::Mostrar(session);
        NoConformidades* lista = NoConformidades::cargado();
        EXPECT_NE(lista, nullptr);
        return *lista;
    }
};

} // namespace dovra::test
