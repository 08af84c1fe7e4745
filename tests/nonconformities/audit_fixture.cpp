#include "audit_fixture.h"

#include <foundation/editing_controller.h>
#include <support/deferred_deletes.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace dovra::test {

void AuditoriaTest::SetUp() {
    SessionTest::SetUp();
    const db::Status datos = session.cnnConexion.executeScript(QString::fromUtf8(kDatosAuditoria));
    ASSERT_TRUE(datos.ok()) << datos.description().toStdString();
    session.strUsuario = QStringLiteral("auditor1");
    session.pool.IniciarPoolConexiones(database.options());
    // The program's locale, which the short dates shown and exported follow.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void AuditoriaTest::TearDown() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* ventana = qobject_cast<NoConformidadesA*>(w)) {
            ventana->controlador().setModified(false);
            ventana->close();
        }
    }
    flushDeferredDeletes();
    QLocale::setDefault(localeAnterior_);
}

QPointer<NoConformidadesA> AuditoriaTest::abrir() {
    QPointer<NoConformidadesA> ventana = NoConformidadesA::Abrir(session);
    QCoreApplication::processEvents();
    return ventana;
}

void AuditoriaTest::rellenar(NoConformidadesA& ventana) {
    ventana.TxtDetector->setText(QStringLiteral("Bureau Veritas"));
    ventana.TxtOrigen->setCurrentIndex(0);
    ventana.TxtGravedad->setCurrentIndex(1);
    ventana.TxtDescripcion->setPlainText(QStringLiteral("Registros de calibración incompletos"));
}

void AuditoriaTest::cerrar(QPointer<NoConformidadesA>& ventana) {
    if (!ventana) {
        return;
    }
    if (ventana->controlador().booModificado()) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    }
    ventana->close();
    flushDeferredDeletes();
}

QList<PaginaPdf> AuditoriaTest::imprimir(NoConformidadesA& ventana) {
    responder.answer(ScriptedResponder::click(QStringLiteral("BotImprimir")));
    const qsizetype antes = impresoras.documentos().size();
    ventana.BotImprimir->click();
    EXPECT_EQ(impresoras.documentos().size(), antes + 1);
    return impresoras.documentos().size() > antes ? LeerPdf(impresoras.documentos().last())
                                                  : QList<PaginaPdf>();
}

QStringList AuditoriaTest::mensajes() const {
    QStringList textos;
    for (qsizetype i = vistos_; i < responder.shown().size(); ++i) {
        textos << responder.shown().at(i).text(QStringLiteral("LabMensaje"));
    }
    return textos;
}

} // namespace dovra::test
