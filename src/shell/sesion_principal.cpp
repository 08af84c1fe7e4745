#include <shell/sesion_principal.h>

#include <foundation/funcionalidades.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/recursos.h>
#include <foundation/startup.h>
#include <shell/principal.h>

#include <QApplication>
#include <QCheckBox>
#include <QTimer>

namespace dovra {
namespace {

std::function<void()>& terminar() {
    static std::function<void()> end;
    return end;
}

// A later start of the program asked for this one: what the user has in front comes forward, the window of
// the session (the main window, else the login) and over it a modal window (the connection assistant, a
// message). A login still in its load is left as it is: shown there, it would close itself for want of the
// connection its load has not opened.
void mostrarProgramaEnCurso() {
    Principal* principal = Principal::cargado();
    Login* login = Login::cargado();
    QWidget* ventana = principal && principal->session() ? static_cast<QWidget*>(principal)
                       : login && !login->cargando()     ? login
                                                         : nullptr;
    if (ventana) {
        if (ventana->isMinimized()) {
            ventana->showNormal();
        } else {
            ventana->show();
        }
        ventana->raise();
        ventana->activateWindow();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace

ExtensionesPrincipal& extensionesPrincipal() {
    static ExtensionesPrincipal extensiones;
    return extensiones;
}

void mostrarLogin(bool olvidarRecordado) {
    Recursos::instancia();
    Login& login = Login::cargar();
    QObject::connect(&login, &QObject::destroyed, [] {
        // Checked once the events in hand are done: a log-off loads the next login right after the last.
        QTimer::singleShot(0, [] {
            if (!Login::cargado() && terminar()) {
                terminar()();
            }
        });
    });
    if (&login != Login::cargado()) {
        // Unloaded while its load ran (a return to the login, the end of the desktop's session): it is never
        // shown; what unloaded it has decided what comes next.
        return;
    }
    if (olvidarRecordado) {
        if (login.chkRecordar->isChecked()) {
            // Unticked, the box ends the remembered login.
            login.chkRecordar->setChecked(false);
        } else {
            // A load that stopped before it read the remembered login ticked nothing to untick: it ends all
            // the same, or the login the connection assistant brings back would enter by itself.
            login.forgetRememberedLogin();
        }
    }
    login.show();
}

void instalarPrincipal(std::function<void()> terminarPrograma) {
    terminar() = std::move(terminarPrograma);
    startupSteps().loadMainWindow = [] { Principal::cargar(); };
    startupSteps().showRunningInstance = &mostrarProgramaEnCurso;
    loginHandOver().startSession = [](Session& session) {
        Principal::cargar().EstablecerPropiedadesUsuario(session);
    };
    loginHandOver().unloadMainWindow = [] {
        if (Principal* principal = Principal::cargado()) {
            principal->Descargar(false);
        }
    };
    loginHandOver().unloadForLogOff = [] {
        if (Principal* principal = Principal::cargado(); principal && !principal->Descargar(true)) {
            return false;
        }
        // A login shown with no main window behind it (after a log-off, or one the connection assistant or a
        // replaced database brought back) goes on its own.
        Login::descargar();
        return true;
    };
    registrarFuncionalidad(QStringLiteral("SAL_APL"), [](Session&) {
        if (Principal* principal = Principal::cargado()) {
            principal->SalirAplicacion();
        }
    });
    registrarFuncionalidad(QStringLiteral("SAL_CER"), [](Session&) {
        if (Principal* principal = Principal::cargado()) {
            principal->CerrarSesion();
        }
    });
}

} // namespace dovra
