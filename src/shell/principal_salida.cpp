#include <db/connection.h>
#include <foundation/closing_question.h>
#include <foundation/funcionalidades.h>
#include <foundation/login.h>
#include <foundation/prompts.h>
#include <foundation/recursos.h>
#include <foundation/session.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>
#include <shell/ventanas.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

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
// a card over a window hands what the user accepted in it to that window before the window itself is asked
// about it; otherwise the order of opening.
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

// The window, if it is on the screen, comes in front of the user.
void alFrente(QWidget* ventana) {
    if (ventana && ventana->isVisible()) {
        bringForward(*ventana);
    }
}

void olvidarRespuestas(const QList<QPointer<QWidget>>& ventanas) {
    for (const QPointer<QWidget>& ventana : ventanas) {
        if (ventana) {
            forgetClosingAnswer(*ventana);
        }
    }
}

} // namespace

QList<QPointer<QWidget>> Principal::ventanasDeSesion() const {
    // Only the three windows of the session itself stay: anything else of the user's, whatever its kind or
    // owner (an alert, a recorder, a preview, a message), goes, so that nothing of his outlives the session.
    const QList<const QWidget*> conservadas = {this, Login::cargado(), Recursos::cargado()};
    QList<QPointer<QWidget>> ventanas;
    for (const QPointer<QWidget>& ventana : ventanasCargadas()) {
        if (ventana && !conservadas.contains(ventana.data())) {
            ventanas.append(ventana);
        }
    }
    return ventanas;
}

bool Principal::preguntarAntesDeCerrar() {
    // Every window that may keep the session is asked, in the order the user opened them, a window's own
    // cards before it, each brought in front of the user first: the first that keeps it ends the questions
    // with every window still open as it was, and comes forward. The polls wait meanwhile, so that nothing
    // new (an alert, a pick-up) opens while the user answers.
    preguntando_ = true;
    const QList<QPointer<QWidget>> ventanas = ownedFirst(ventanasDeSesion());
    QPointer<QWidget> conservada;
    for (const QPointer<QWidget>& ventana : ventanas) {
        if (ventana && !answerBeforeClosing(*ventana)) {
            conservada = ventana;
            break;
        }
    }
    preguntando_ = false;
    if (conservada) {
        olvidarRespuestas(ventanas);
        alFrente(conservada);
    }
    return !conservada;
}

bool Principal::cerrarOtrasVentanas(bool rehusable) {
    // The windows closed are those there are after the last answer; what each answered is not asked again
    // as it closes. The latest opened goes first: a card before the list it was opened from, a dialog before
    // the window under it.
    const QList<QPointer<QWidget>> ventanas = ventanasDeSesion();
    QPointer<QWidget> rehusada;
    for (auto ventana = ventanas.crbegin(); ventana != ventanas.crend(); ++ventana) {
        if (*ventana && !(*ventana)->close() && !rehusada) {
            rehusada = *ventana;
            if (rehusable) {
                break;
            }
        }
    }
    olvidarRespuestas(ventanasDeSesion());
    alFrente(rehusada);
    return !rehusada;
}

bool Principal::esperaAlUsuario() const {
    return preguntando_ || modalWindowLoopRunning();
}

bool Principal::sesionEnUso() {
    // The questions of an end already under way decide; and an end never runs inside the loop of a modal
    // window of the session (a card, a question, the toolbar customisation, a chooser), whose opener goes on
    // once it has returned, even one whose window is already hidden: the window shown comes forward and the
    // session goes on. A menu has nothing to answer: the end goes on, and the menu goes as Qt's own popups
    // do (at the first question, or with the other windows).
    if (esperaAlUsuario()) {
        alFrente(modalLoopShown());
        return true;
    }
    return false;
}

void Principal::pausarSondeos(bool pausados) {
    if (pausados) {
        sondeosPausados_.clear();
        for (QTimer* timer : {Timer3, Timer4, Timer5, loadRetry_}) {
            if (timer->isActive()) {
                sondeosPausados_.append(timer);
                timer->stop();
            }
        }
        return;
    }
    for (QTimer* timer : std::exchange(sondeosPausados_, {})) {
        timer->start();
    }
}

bool Principal::Descargar(bool cerrarLogin, Preguntas preguntas) {
    if (cerrarLogin && session_ && sesionEnUso()) {
        return false;
    }
    if (descargando_) {
        return true;
    }
    // From the first question on the session starts nothing: its polls and the retry of a load a lock held
    // up wait, and start again only if the user keeps the session.
    pausarSondeos(true);
    // When the login window itself is going, the session ends whatever the other windows answer.
    const bool rehusable = cerrarLogin && preguntas == Preguntas::Si;
    if (rehusable && !preguntarAntesDeCerrar()) {
        pausarSondeos(false);
        return false;
    }
    descargando_ = true;
    {
        // Where nobody may be asked (the end of the desktop's session), the windows close dropping what
        // they hold.
        std::optional<ClosesWithoutQuestions> sinPreguntas;
        if (preguntas == Preguntas::No) {
            sinPreguntas.emplace();
        }
        if (!cerrarOtrasVentanas(rehusable) && rehusable) {
            pausarSondeos(false);
            descargando_ = false;
            return false;
        }
    }
    if (const auto& descargar = extensionesPrincipal().descargarIconoTareas) {
        descargar();
    }
    // The end's own writes (the layout here, the login's and the mark as the login closes) wait for another
    // workstation's write one busy time in all, and give up what they could not write; the desktop's end
    // waits for none, so that it ends as fast as without the write.
    std::optional<db::OneBusyTime> oneWait;
    std::optional<db::NoBusyWait> noWait;
    if (session_ && finEscritorio_) {
        noWait.emplace(session_->cnnConexion);
    } else if (session_) {
        oneWait.emplace(session_->cnnConexion);
    }
    // The layout once it is the user's: a session ended before it was applied leaves the one saved.
    if (disenoRestaurado_ && session_ && session_->cnnConexion.isOpen()) {
        GuardarPropiedadesUsuario();
    }
    session_ = nullptr;
    for (QTimer* timer : {Timer1, Timer2, Timer3, Timer4, Timer5}) {
        timer->stop();
    }
    sondeosPausados_.clear();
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
