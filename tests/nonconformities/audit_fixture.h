#pragma once

#include <sesion_informes.h>

#include <nonconformities/no_conformidades_a.h>
#include <support/record_windows.h>

#include <QPointer>
#include <QStringList>

namespace dovra::test {

// An auditor of its own, "auditor1" (profile 90: the audit entry and the evaluation as the quality
// responsible, both with write access), no audit non-conformity and the non-conformity counter at 500,
// clear of any sample row.
inline const char* const kDatosAuditoria = R"sql(
DELETE FROM KALINC WHERE INC1COD = 0;
INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (90, 'Auditoría');
INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (90, 'RCA_NAU', 'T', 0), (90, 'RCA_VAL', 'T', 2);
INSERT INTO ACCUSU (USU1COD, USUCNOM, USUCCON, USUCNIF, USUCTEL, USUCEMA, USUCPOB, USUCPRO, USUBUSU, USUDADM,
                    PER2COD, USUBCON)
VALUES ('auditor1', 'Ana Auditora Sanz', '3363220580', '11223344B', '', '', 'Zaragoza', 'Zaragoza', 'T',
        '2024-01-08', 90, 'F');
DELETE FROM ACCCLT WHERE CLTCTAB = 'KALINC_NOC';
INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALINC_NOC', 500);
)sql";

// The audit entry as auditor1, for printing and exporting.
class AuditoriaTest : public SesionInformesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new entry window, shown; null when it refused to open.
    QPointer<NoConformidadesA> abrir();
    // Fills what a save needs.
    static void rellenar(NoConformidadesA& ventana);
    // Closes the window, answering "No" to the question about unsaved changes.
    void cerrar(QPointer<NoConformidadesA>& ventana) { closeDiscarding(responder, ventana); }

    QVariant columna(qint32 numero, const char* campo) {
        return valueOf(QStringLiteral("SELECT %1 FROM KALINC WHERE INC1COD = 0 AND NOC1COD = ?")
                           .arg(QLatin1String(campo)),
                       {numero});
    }
    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }
    qint32 contador() {
        return valueOf(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'KALINC_NOC'")).toInt();
    }
    // The texts the scripted user was shown since the last olvidarMensajes(), in order.
    QStringList mensajes() const { return responder.messages().mid(vistos_); }
    void olvidarMensajes() { vistos_ = responder.shown().size(); }

    qsizetype vistos_ = 0;
};

} // namespace dovra::test
