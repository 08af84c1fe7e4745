#include <shell/sesion_principal.h>

#include <foundation/funcionalidades.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/recursos.h>
#include <foundation/startup.h>
#include <shell/principal.h>

#include <QCheckBox>
#include <QTimer>

namespace dovra {
namespace {

std::function<void()>& terminar() {
    static std::function<void()> end;
    return end;
}

void mostrarProgramaEnCurso() {
    Principal* principal = Principal::cargado();
    QWidget* ventana =
        principal && principal->session() ? static_cast<QWidget*>(principal) : Login::cargado();
    if (!ventana) {
        return;
    }
    if (ventana->isMinimized()) {
        ventana->showNormal();
    } else {
        ventana->show();
    }
    ventana->raise();
    ventana->activateWindow();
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
    if (olvidarRecordado) {
        login.chkRecordar->setChecked(false);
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
        Principal* principal = Principal::cargado();
        return !principal || principal->Descargar(true);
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
