#include "proveedores_fixture.h"

#include <foundation/funcionalidades.h>
#include <suppliers/proveedores.h>
#include <suppliers/proveedores_aceptados.h>
#include <suppliers/tipos_evaluacion.h>

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>

namespace dovra::test {

void ProveedoresTest::TearDown() {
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

void ProveedoresTest::lanzar(const char* codigo) {
    const FunctionalityAction* accion = funcionalidadRegistrada(QString::fromLatin1(codigo));
    ASSERT_NE(accion, nullptr) << codigo;
    (*accion)(session);
    QCoreApplication::processEvents();
}

void ProveedoresTest::conIncidencias(const QStringList& proveedores) {
    int numero = 1;
    for (const QString& proveedor : proveedores) {
        run(QStringLiteral("INSERT INTO KALINC (INC1COD, PRO2COD) VALUES (?, ?)"), {numero++, proveedor});
    }
}

void ProveedoresTest::otroPuesto(const QString& sql, const QStringList& valores) {
    QProcess otro;
    otro.start(QStringLiteral(SUPPLIERS_WORKER), QStringList{database.path(), sql} + valores);
    ASSERT_TRUE(otro.waitForFinished(60000));
    ASSERT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
}

QStringList ProveedoresTest::codigos(const RegisterList& lista) {
    return textos(lista, 0);
}

QStringList ProveedoresTest::textos(const RegisterList& lista, int columna) {
    QStringList mostrados;
    for (int at = 0; at < lista.count(); ++at) {
        mostrados << lista.text(at, columna);
    }
    return mostrados;
}

QStringList ProveedoresTest::mensajes() const {
    QStringList textos;
    for (const ScriptedResponder::Shown& shown : responder.shown()) {
        textos << shown.text(QStringLiteral("LabMensaje"));
    }
    return textos;
}

} // namespace dovra::test
