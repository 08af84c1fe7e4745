#include <foundation/closing_question.h>
#include <foundation/funcionalidades.h>
#include <foundation/login.h>
#include <foundation/recursos.h>
#include <foundation/session.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>
#include <shell/ventanas.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>

namespace dovra {

void Principal::closeEvent(QCloseEvent* event) {
    if (descargando_) {
        event->accept();
        return;
    }
    // The close box, the window menu or Alt+F4: the program stays, out of the way. The program and the
    // end of the desktop session unload the window instead.
    event->ignore();
    MostrarAvisoMinimizado();
    ocultar();
}

void Principal::ocultar() {
    // Hidden only where the notification-area icon can bring the window back; otherwise minimised, so
    // that it can always be found again.
    const auto& visible = extensionesPrincipal().iconoTareasVisible;
    if (QSystemTrayIcon::isSystemTrayAvailable() && visible && visible()) {
        hide();
    } else {
        showMinimized();
    }
}

namespace {

// The window that kept the session comes forward, so that what the user kept is in front of him and not
// behind the main window he left from.
void traerDelante(QWidget* ventana) {
    if (ventana && ventana->isVisible()) {
        ventana->raise();
        ventana->activateWindow();
    }
}

// The window of the list that owns ventana (its parent chain), if any.
QWidget* ownerIn(const QList<QPointer<QWidget>>& ventanas, const QWidget& ventana) {
    for (QWidget* owner = ventana.parentWidget(); owner; owner = owner->parentWidget()) {
        if (ventanas.contains(owner)) {
            return owner;
        }
    }
    return nullptr;
}

// The order in which the windows are asked: each window after the windows it owns, innermost first, so that
// a card over a window (the attendee card over its course) hands what the user accepted in it to that window
// before the window itself is asked about it; otherwise the order of opening.
QList<QPointer<QWidget>> ownedFirst(const QList<QPointer<QWidget>>& ventanas) {
    QList<QPointer<QWidget>> orden;
    const std::function<void(QWidget*)> anadir = [&](QWidget* ventana) {
        for (const QPointer<QWidget>& otra : ventanas) {
            if (otra && ownerIn(ventanas, *otra) == ventana) {
                anadir(otra);
            }
        }
        orden.append(ventana);
    };
    for (const QPointer<QWidget>& ventana : ventanas) {
        if (ventana && !ownerIn(ventanas, *ventana)) {
            anadir(ventana);
        }
    }
    return orden;
}

} // namespace

bool Principal::cerrarOtrasVentanas(bool rehusable) {
    // Only the three windows of the session itself stay: anything else of the user's, whatever its kind or
    // owner (an alert, a recorder, a preview, a message), goes, so that nothing of his outlives the session.
    const QList<QWidget*> conservadas = {this, Login::cargado(), Recursos::cargado()};
    QList<QPointer<QWidget>> ventanas;
    for (const QPointer<QWidget>& ventana : ventanasCargadas()) {
        if (ventana && !conservadas.contains(ventana.data())) {
            ventanas.append(ventana);
        }
    }
    const auto olvidarRespuestas = [&ventanas] {
        for (const QPointer<QWidget>& ventana : ventanas) {
            if (ventana) {
                forgetClosingAnswer(*ventana);
            }
        }
    };
    // Every window that may keep the session is asked first, in the order the user opened them, a window's
    // own cards before it: the first that keeps it ends the unload with every window still open as it was.
    // What each answered is not asked again as it closes.
    if (rehusable) {
        for (const QPointer<QWidget>& ventana : ownedFirst(ventanas)) {
            if (ventana && !answerBeforeClosing(*ventana)) {
                olvidarRespuestas();
                traerDelante(ventana);
                return false;
            }
        }
    }
    // The latest opened goes first: a card before the list that owns it, a dialog before the window under
    // it.
    QPointer<QWidget> rehusada;
    for (auto ventana = ventanas.crbegin(); ventana != ventanas.crend(); ++ventana) {
        if (*ventana && !(*ventana)->close() && !rehusada) {
            rehusada = *ventana;
            if (rehusable) {
                break;
            }
        }
    }
    olvidarRespuestas();
    traerDelante(rehusada);
    return !rehusada;
}

bool Principal::Descargar(bool cerrarLogin) {
    if (descargando_) {
        return true;
    }
    descargando_ = true;
    // When the login window itself is going, the session ends whatever the other windows answer.
    if (!cerrarOtrasVentanas(cerrarLogin) && cerrarLogin) {
        descargando_ = false;
        return false;
    }
    if (const auto& descargar = extensionesPrincipal().descargarIconoTareas) {
        descargar();
    }
    if (session_ && session_->cnnConexion.isOpen()) {
        GuardarPropiedadesUsuario();
    }
    session_ = nullptr;
    for (QTimer* timer : {Timer1, Timer2, Timer3, Timer4, Timer5}) {
        timer->stop();
    }
    mainWindowTimers() = {};
    hide();
    deleteLater();
    if (cerrarLogin) {
        Login::descargar();
    }
    return true;
}

void Principal::SalirAplicacion() {
    Descargar();
}

void Principal::CerrarSesion() {
    if (!Descargar()) {
        return;
    }
    // Nothing of the session is left: the login starts afresh, without a remembered entry.
    mostrarLogin(true);
}

} // namespace dovra
