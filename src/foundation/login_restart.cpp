#include "foundation/login_restart.h"

#include "foundation/login.h"
#include "foundation/login_handover.h"
#include "foundation/pointer.h"
#include "foundation/recursos.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>

namespace dovra {

void descargarVentanas(std::function<void()> then) {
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
        [then = std::move(then)] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (Login::cargado()) {
                setDefaultPointer();
                return;
            }
            then();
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

} // namespace dovra
