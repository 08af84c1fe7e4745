/*
 * Puts the audit data and user in place before each test and leaves no entry window open after it.
 * The base fixture is set up first and torn down last, since both steps here rely on its session.
 */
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
    SesionInformesTest::SetUp();
    const db::Status datos = session.cnnConexion.executeScript(QString::fromUtf8(kDatosAuditoria));
    ASSERT_TRUE(datos.ok()) << datos.description().toStdString();
    session.strUsuario = QStringLiteral("auditor1");
}

void AuditoriaTest::TearDown() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* ventana = qobject_cast<NoConformidadesA*>(w)) {
            // With the flag cleared, close() has no unsaved changes to ask about, even after a
            // test that stopped halfway.
            ventana->controlador().setModified(false);
            ventana->close();
        }
    }
    SesionInformesTest::TearDown();
}

QPointer<NoConformidadesA> AuditoriaTest::abrir() {
    QPointer<NoConformidadesA> ventana = NoConformidadesA::Abrir(session);
    QCoreApplication::processEvents();
    return ventana;
}

void AuditoriaTest::rellenar(NoConformidadesA& ventana) {
    ventana.TxtDetector->setText(QStringLiteral("Bureau Veritas"));
    ventana.TxtOrigen->setCurrentIndex(0);
    // Index 1 is severity "5"; origin index 0 is "Auditoría externa".
    ventana.TxtGravedad->setCurrentIndex(1);
    ventana.TxtDescripcion->setPlainText(QStringLiteral("Registros de calibración incompletos"));
}

} // namespace dovra::test
