/*
 * Keeps one pooled connection and one open transaction for an editing window. load takes both and
 * reports whether the user may write; save commits and opens the next transaction on the same
 * connection, so editing can go on. The event filter catches the window's close, puts the question
 * about pending changes and, once closing is allowed, drops the transaction before its connection.
 * An empty conexion_ means that nothing is held, and then the window closes without a question.
 */
#include <foundation/window_transaction.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/answer.h>
#include <foundation/closing_question.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/session.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace dovra {

// The card's transaction is its controller's, begun at its load: here it is only ended and begun again.
db::Status endCardSave(db::TransactionGuard& card, const db::Status& saved) {
    // A failed save skips the commit and goes straight to the rollback. The caller gets the status
    // of the step that failed, save or commit; the rollback's own result is dropped.
    db::Status status = saved.ok() ? card.commit() : saved;
    if (!status.ok()) {
        static_cast<void>(card.rollback());
    }
    // Begun after success and failure alike, so the card goes on with a new transaction.
    card.begin();
    return status;
}

WindowTransaction::WindowTransaction(QWidget& window, Session& session)
    : QObject(&window), window_(window), session_(session) {
    // Being a QObject child of window, this object does not outlive the window it filters.
    window.installEventFilter(this);
    declareClosingQuestion(window, [this] { return mayDropOrSaveChanges(); });
}

bool WindowTransaction::begin() {
    // The old transaction stands on the old connection, so it must end before emplace replaces
    // that connection.
    transaccion_.reset();
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        conexion_.reset();
        return false;
    }
    modified_ = false;
    transaccion_.emplace(conexion_->connection());
    return true;
}

// Three answers: empty when no connection was taken, false for reading only, true for writing.
// Callers must test for a value first, since an optional that holds false still converts to true.
std::optional<bool> WindowTransaction::load(RegisterCommands& commands, const QString& functionality) {
    if (!begin()) {
        return std::nullopt;
    }
    // Not undone here: the filter restores the pointer when the window becomes active.
    setBusyPointer();
    const bool writeAccess = Consultas::PermisoEscritura(session_, functionality);
    commands.setWriteAccess(writeAccess);
    if (!writeAccess) {
        for (const char* boton : {"BotAceptar", "BotCancelar"}) {
            if (QPushButton* button = commands.button(QString::fromLatin1(boton))) {
                button->setToolTip({});
            }
        }
    }
    return writeAccess;
}

// Needs a successful begin, as transaccion_ is used untested. After a failed commit modified_
// keeps its value, so the changes still count as pending.
bool WindowTransaction::save() {
    setBusyPointer();
    const db::Status status = transaccion_->commit();
    setDefaultPointer();
    if (!status.ok()) {
        if (status.number() == db::errors::kIntegrity) {
            Ficheros::MostrarError(&window_, false, status.description());
        } else {
            db::Recordset sinRegistro;
            // A row changed meanwhile is shown under the lock error's number, with the description
            // and source of the real status; other failures pass unchanged.
            const bool cambiado = status.number() == db::errors::kRowChanged;
            Ficheros::MostrarErrorRegistro(
                &window_, sinRegistro, !cambiado, DatabaseTexts::saveFailure(),
                cambiado ? ErrorInfo(db::errors::kLock, status.description(), status.source())
                         : ErrorInfo(status));
        }
        return false;
    }
    transaccion_->begin();
    modified_ = false;
    return true;
}

bool WindowTransaction::mayDropOrSaveChanges() {
    return !conexion_ || !modified_ ||
           askKeepOrDrop(
               window_,
               QStringLiteral("Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar "
                              "los cambios?"),
               [this] { return save(); });
}

// True means that the window stays open, the reverse of mayDropOrSaveChanges. After a permitted
// close conexion_ is empty, so a second close event passes at once.
bool WindowTransaction::confirmClose() {
    if (!conexion_) {
        return false;
    }
    if (!closingAllowed(window_)) {
        return true;
    }
    // What is not kept is rolled back.
    transaccion_.reset();
    conexion_.reset();
    return false;
}

bool WindowTransaction::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Close:
        if (confirmClose()) {
            // Both steps count: ignore tells Qt that the window stays, and returning true keeps
            // the event from the window's own handler.
            event->ignore();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            // Goes through close, so Escape meets the same question as the other ways of closing.
            window_.close();
            return true;
        }
        if (enterAccepts_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // The key is consumed even when the button is not found; click does nothing on a
            // disabled button.
            if (auto* aceptar = window_.findChild<QPushButton*>(QStringLiteral("BotAceptar"))) {
                aceptar->click();
            }
            return true;
        }
        return false;
    }
    case QEvent::ActivationChange:
        // Qt sends this event on losing activation too, hence the test.
        if (window_.isActiveWindow()) {
            setDefaultPointer();
        }
        return false;
    default:
        return false;
    }
}

} // namespace dovra
