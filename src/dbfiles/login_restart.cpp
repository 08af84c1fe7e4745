#include <dbfiles/login_restart.h>

#include <dbfiles/database_replacement.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/parametros.h>
#include <foundation/pointer.h>
#include <foundation/recursos.h>
#include <foundation/startup.h>

#include <QCheckBox>
#include <QLineEdit>

namespace dovra {

namespace {

bool descargarVentanas() {
    if (const auto& unload = loginHandOver().unloadForLogOff) {
        return unload() && !Login::cargado();
    }
    Login::descargar();
    return true;
}

Login* mostrarLogin(RememberedLogin remembered) {
    if (const auto& show = startupSteps().showLogin) {
        show();
    } else {
        Recursos::instancia();
        Login::cargar().show();
    }
    Login* login = Login::cargado();
    if (login && remembered == RememberedLogin::Forget) {
        login->chkRecordar->setChecked(false);
        login->forgetRememberedLogin();
    }
    return login;
}

} // namespace

bool volverALogin(const std::function<void()>& meanwhile, RememberedLogin remembered) {
    if (!descargarVentanas()) {
        return false;
    }
    meanwhile();
    mostrarLogin(remembered);
    return true;
}

void sustituirBaseDatos(StagedDatabase& staged, const std::function<void(const Replacement&)>& report) {
    Replacement replacement;
    bool told = false;
    const bool loggedOff = volverALogin(
        [&] {
            replacement = replaceDatabase(staged, &Parametros::databasePassword);
            // Where the earlier database lies is read, and answered, before anything that the file left in
            // its place leads the login window to say or open.
            if (replacement.earlierKept) {
                setDefaultPointer();
                report(replacement);
                told = true;
            }
        },
        RememberedLogin::Forget);
    setDefaultPointer();
    if (!loggedOff || told) {
        return;
    }
    // A login window that could not open the new database has told why: no success follows its message.
    Login* shown = Login::cargado();
    if (replacement.replaced() && !(shown && shown->session().cnnConexion.isOpen())) {
        return;
    }
    report(replacement);
    if (Login* login = Login::cargado()) {
        login->TxtUsuario->setFocus();
    }
}

} // namespace dovra
