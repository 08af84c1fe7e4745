#include <db/connection.h>
#include <foundation/closing_question.h>
#include <foundation/login.h>
#include <foundation/prompts.h>
#include <foundation/window_base.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSessionManager>
#include <utility>

namespace dovra {

namespace {

// A window of the start that asks before it closes (the connection assistant), if one is on the screen.
QWidget* ventanaInicioQuePregunta() {
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (ventana->isVisible() && declaresClosingQuestion(*ventana)) {
            return ventana;
        }
    }
    return nullptr;
}

Principal* principalEnSesion() {
    Principal* principal = Principal::cargado();
    return principal && principal->session() ? principal : nullptr;
}

// The desktop's session manager ends the program with a quit of the application (its Die, a log-out of
// save type Local): a session ends as at the program's own exit, and the start (the login, its messages,
// the connection assistant) as at the login's own close, asking nothing either way, rather than by Qt's
// closing of every window, which would ask the assistant's question and let the main window answer with
// its close box's notice. Installed once for the whole program, as there may be no main window (after a
// log-off).
class FinDelEscritorio final : public QObject {
public:
    FinDelEscritorio() : QObject(qApp) {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::commitDataRequest, this, &FinDelEscritorio::guardarInicio);
        connect(qApp, &QGuiApplication::saveStateRequest, this, &FinDelEscritorio::guardarInicio);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Quit || watched != qApp) {
            return false;
        }
        Principal* principal = principalEnSesion();
        if (principal ? !principal->terminarPorEscritorio() : !Login::terminarPorEscritorio()) {
            return false;
        }
        event->accept();
        return true;
    }

private:
    // A save of the desktop's session before any session: the login holds nothing to save. Where the
    // manager lets the program ask, a window of the start that asks before it closes (the assistant before
    // its last step) asks now, as at its own close: "Sí" lets the log-out go on, closing nothing (the window
    // asks again at its own close); any other answer cancels it. A window that waits over it for an answer
    // (its question, a message) cancels the log-out and comes forward, as in a session.
    void guardarInicio(QSessionManager& manager) {
        // A save of type Both brings both requests under one key: the second is the same save.
        if (principalEnSesion() || std::exchange(clave_, manager.sessionKey()) == manager.sessionKey()) {
            return;
        }
        const QPointer<QWidget> pregunta = ventanaInicioQuePregunta();
        if (!pregunta || !manager.allowsInteraction()) {
            return;
        }
        // Qt waited for the manager's leave to ask inside allowsInteraction(), where anything may happen.
        if (!pregunta || !pregunta->isVisible() || principalEnSesion()) {
            return;
        }
        if (QWidget* enEspera = modalLoopShown(); enEspera && enEspera != pregunta) {
            bringForward(*enEspera);
            manager.cancel(); // with no release, as in a session
            return;
        }
        const bool interrumpida = answerBeforeClosing(*pregunta);
        if (pregunta) {
            forgetClosingAnswer(*pregunta);
        }
        if (interrumpida) {
            manager.release();
        } else {
            manager.cancel();
        }
    }

    QString clave_;
};

} // namespace

void seguirFinDelEscritorio() {
    static const bool siguiendo = [] {
        new FinDelEscritorio;
        return true;
    }();
    static_cast<void>(siguiendo);
}

void Principal::seguirSesionEscritorio() {
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Principal::guardarParaEscritorio);
    connect(qApp, &QGuiApplication::saveStateRequest, this, &Principal::guardarParaEscritorio);
}

// A save of the desktop's session: at a checkpoint and at a log-out alike (the manager does not tell them
// apart here), what the program keeps without asking is saved, whatever waits for the user, and nothing
// ends. Where the manager lets the program ask, every window with something unsaved asks its question, as at
// a log-off: "Sí" saves now, and the first "Cancelar" cancels the log-out; nothing closes, and what was
// answered is not kept (the windows ask again at their own close). The end comes with the manager's Die.
void Principal::guardarParaEscritorio(QSessionManager& manager) {
    // A save of type Both brings the data's request and then the state's, under the one key Qt makes for
    // each save: the second is the same save. A save of type Global brings only the first, one of type
    // Local only the second, and a log-out cancelled at the first never the second.
    if (std::exchange(claveGuardado_, manager.sessionKey()) == manager.sessionKey()) {
        return;
    }
    if (!session_) {
        return;
    }
    // The layout once it is the user's (not while a message of the login's own steps waits before it is
    // applied).
    if (disenoRestaurado_ && session_->cnnConexion.isOpen()) {
        // Nobody waits for it: another workstation's write keeps the one saved before.
        const db::NoBusyWait noWait(session_->cnnConexion);
        GuardarPropiedadesUsuario();
    }
    if (descargando_) {
        return;
    }
    // Qt waits for the manager's leave to ask inside allowsInteraction(), where anything may happen.
    if (!manager.allowsInteraction() || !session_ || descargando_) {
        return;
    }
    // A modal window of the session waits for the user (a card's question, the toolbar customisation, the
    // questions of a log-off): the log-out waits for him as well.
    if (esperaAlUsuario()) {
        if (QWidget* modal = modalLoopShown()) {
            bringForward(*modal);
        }
        manager.cancel(); // with no release, as below
        return;
    }
    // A menu up (its loop holds nothing) goes at the first question, as Qt's own popups do.
    pausarSondeos(true);
    const bool conservada = !preguntarAntesDeCerrar();
    // Nothing closes now: an answer kept would let a window close later without its question.
    for (const QPointer<QWidget>& ventana : ventanasDeSesion()) {
        forgetClosingAnswer(*ventana);
    }
    pausarSondeos(false);
    // The cancel goes to the manager with the end of the interaction, which Qt sends once this request has
    // returned. A release would end the interaction before, as a user who cancelled nothing: a manager that
    // lets one program ask at a time would let the next one ask its user before the log-out is cancelled.
    if (conservada) {
        manager.cancel();
    } else {
        manager.release();
    }
}

bool Principal::terminarPorEscritorio() {
    if (!session_ || descargando_) {
        return false;
    }
    // Never inside the loop of a modal window: each ends first, the innermost first, as its own Cancelar,
    // and the session ends once the last has returned to its opener, which opens none again meanwhile.
    finEscritorio_ = true;
    endModalLoopsThen([principal = QPointer<Principal>(this)] {
        if (principal && principal->session_ && !principal->descargando_) {
            principal->Descargar(true, Preguntas::No);
        }
    });
    return true;
}

} // namespace dovra
