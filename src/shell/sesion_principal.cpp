#include <shell/sesion_principal.h>

#include <foundation/funcionalidades.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/prompts.h>
#include <foundation/recursos.h>
#include <foundation/startup.h>
#include <shell/principal.h>

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <utility>

namespace dovra {
namespace {

std::function<void()>& terminar() {
    static std::function<void()> end;
    return end;
}

// The window of the program the user last had in front, kept while another program is in front.
QPointer<QWidget>& ultimaVentanaActiva() {
    static QPointer<QWidget> ventana;
    return ventana;
}

void seguirVentanaActiva() {
    static const bool siguiendo = [] {
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [] {
            if (QWidget* activa = QApplication::activeWindow()) {
                ultimaVentanaActiva() = activa;
            }
        });
        return true;
    }();
    static_cast<void>(siguiendo);
}

// A later start of the program asked for this one: the window of the session (the main window, else the
// login) comes back if it was put away, and what the user last had in front comes forward over it, as it
// stood, with the windows it owns above it: a card over its list, a modal window over everything. A window
// of the session on the screen keeps its place among the others. A login still in its load is left as it
// is: shown there, it would close itself for want of the connection its load has not opened.
void mostrarProgramaEnCurso() {
    Principal* principal = Principal::cargado();
    Login* login = Login::cargado();
    QWidget* sesion = principal && principal->session() ? static_cast<QWidget*>(principal)
                      : login && !login->cargando()     ? login
                                                        : nullptr;
    if (sesion && sesion->isMinimized()) {
        sesion->showNormal();
    } else if (sesion && !sesion->isVisible()) {
        sesion->show();
    }
    QWidget* delante = ultimaVentanaActiva();
    if (!delante || !delante->isVisible()) {
        delante = sesion;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        delante = modal;
    }
    if (!delante) {
        return;
    }
    if (delante->isMinimized()) {
        delante->showNormal();
    }
    delante->raise();
    delante->activateWindow();
}

} // namespace

ExtensionesPrincipal& extensionesPrincipal() {
    static ExtensionesPrincipal extensiones;
    return extensiones;
}

void mostrarLogin(bool olvidarRecordado) {
    Recursos::instancia();
    Login& login = Login::cargar();
    // The login goes when it is unloaded (its window may stay a moment after that, until the windows of
    // its session have gone), or when it closes by itself; the program ends then unless another login
    // was loaded. Checked once, once the events in hand are done: a log-off loads the next login right
    // after the last.
    auto checked = std::make_shared<bool>(false);
    const auto gone = [checked] {
        if (std::exchange(*checked, true)) {
            return;
        }
        // Never while a message is up (one that the way back to the login shows): the program ends once it
        // has been answered, if no login was loaded meanwhile.
        QTimer::singleShot(0, [] {
            afterModalLoops([] {
                if (!Login::cargado() && terminar()) {
                    terminar()();
                }
            });
        });
    };
    QObject::connect(&login, &Login::unloaded, gone);
    QObject::connect(&login, &QObject::destroyed, gone);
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
    seguirGestorDeSesion();
    seguirFinDelEscritorio();
    seguirVentanaActiva();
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
