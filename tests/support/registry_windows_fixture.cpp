/*
 * Gives tests of windows a logged-in session with its connection pool started, launches registered
 * actions by their code, and reads or selects the rows of a list. TearDown() closes what a test
 * left visible.
 */
#include <support/registry_windows_fixture.h>

#include <foundation/funcionalidades.h>
#include <support/deferred_deletes.h>

#include <QApplication>
#include <QCoreApplication>

namespace dovra::test {

void RegistryWindowsTest::SetUp() {
    SessionTest::SetUp();
    session.pool.IniciarPoolConexiones(database.options());
    session.strUsuario = QStringLiteral("admin");
}

void RegistryWindowsTest::TearDown() {
    // The answers are queued before any window closes, because one that asks something on closing
    // needs its answer at that moment.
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

void RegistryWindowsTest::lanzar(const char* codigo) {
    const FunctionalityAction* accion = funcionalidadRegistrada(QString::fromLatin1(codigo));
    // A failed ASSERT leaves only this function: the calling test goes on.
    ASSERT_NE(accion, nullptr) << codigo;
    (*accion)(session);
    QCoreApplication::processEvents();
}

QStringList RegistryWindowsTest::textos(const RegisterList& lista, int columna) {
    QStringList mostrados;
    for (int at = 0; at < lista.count(); ++at) {
        mostrados << lista.text(at, columna);
    }
    return mostrados;
}

void RegistryWindowsTest::seleccionar(RegisterList& lista, const QStringList& codigos) {
    // codigos needs at least one code, since first() may not be called on an empty list.
    lista.select(lista.position(codigos.first()));
    for (const QString& codigo : codigos) {
        lista.setSelected(lista.position(codigo), true);
    }
}

} // namespace dovra::test
