#include "incidencias_fixture.h"

#include <foundation/funcionalidades.h>

#include <QApplication>
#include <QCoreApplication>

namespace dovra::test {

void IncidenciasTest::SetUp() {
    SessionTest::SetUp();
    clearSampleIncidences();
    session.pool.IniciarPoolConexiones(database.options());
    session.strUsuario = QStringLiteral("admin");
    incidences::registrarIncidences();
}

void IncidenciasTest::TearDown() {
    // Closing may ask about unsaved changes: the answer is "No".
    for (int i = 0; i < 4; ++i) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    }
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (ventana->isVisible()) {
            ventana->close();
        }
    }
    flushDeferredDeletes();
    QCoreApplication::processEvents();
}

void IncidenciasTest::lanzar(const char* codigo) {
    const FunctionalityAction* accion = funcionalidadRegistrada(QString::fromLatin1(codigo));
    ASSERT_NE(accion, nullptr) << codigo;
    (*accion)(session);
    QCoreApplication::processEvents();
}

void IncidenciasTest::incidenciaDeClase(int numero, const QString& clase) {
    run(QStringLiteral("INSERT INTO KALINC (INC1COD, INCNTIP, CIN2COD) VALUES (?, 1, ?)"), {numero, clase});
}

QStringList IncidenciasTest::textos(const RegisterList& lista, int columna) {
    QStringList mostrados;
    for (int at = 0; at < lista.count(); ++at) {
        mostrados << lista.text(at, columna);
    }
    return mostrados;
}

QStringList IncidenciasTest::mensajes() const {
    QStringList textos;
    for (const ScriptedResponder::Shown& shown : responder.shown()) {
        textos << shown.text(QStringLiteral("LabMensaje"));
    }
    return textos;
}

} // namespace dovra::test
