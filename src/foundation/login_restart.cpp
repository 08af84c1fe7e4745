#include "foundation/login_restart.h"

#include "foundation/database_replacement.h"
#include "foundation/login.h"
#include "foundation/login_handover.h"
#include "foundation/parametros.h"
#include "foundation/pointer.h"
#include "foundation/recursos.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>

namespace dovra {

void descargarVentanas(std::function<void()> then) {
    // Unloading the login window would end the program, which has to go on to show it again.
    const bool quitOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (const auto& unloadMainWindow = loginHandOver().unloadMainWindow) {
        unloadMainWindow();
    } else if (Login* login = Login::cargado()) {
        // Without a main window, the login window's unload is the whole unload.
        login->close();
    }
    // The caller may be a handler of one of the windows just unloaded, so they are deleted only on the way
    // back to the event loop; a login window loaded before that would be the old one.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [then = std::move(then), quitOnLastWindow] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (Login::cargado()) {
                setDefaultPointer();
            } else {
                then();
            }
            QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
        },
        Qt::QueuedConnection);
}

Login& mostrarLogin() {
    Recursos::instancia();
    Login& login = Login::cargar();
    login.show();
    login.chkRecordar->setChecked(false);
    return login;
}

void sustituirBaseDatos(std::shared_ptr<StagedDatabase> staged,
                        std::function<void(const Replacement&)> report) {
    descargarVentanas([staged = std::move(staged), report = std::move(report)] {
        const Replacement replacement = replaceDatabase(*staged, Parametros::strContrasenaBD);
        Login& login = mostrarLogin();
        setDefaultPointer();
        report(replacement);
        login.TxtUsuario->setFocus();
    });
}

} // namespace dovra
