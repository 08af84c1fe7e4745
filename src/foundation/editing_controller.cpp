#include <foundation/editing_controller.h>

#include <db/connection.h>
#include <db/values.h>
#include <foundation/button_column.h>
#include <foundation/closing_question.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/window_transaction.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace dovra {
namespace {

const QString kSaveFailure = DatabaseTexts::saveFailure();
const QString kRollbackFailure = DatabaseTexts::rollbackFailure();
const QString kDeletedRecord = DatabaseTexts::recordDeleted();
const QString kUnsavedChanges =
    QStringLiteral("Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?");

void tint(QWidget& control) {
    paintLocked(control, true);
}

// The values of the current record in the form the file holds them, for telling whether another
// connection changed the record since this window read it.
QVariantList storedValues(const db::Recordset& record) {
    QVariantList values;
    for (int field = 0; field < record.fieldCount(); ++field) {
        values << db::toStoredValue(record.value(field));
    }
    return values;
}

bool isEmptyKey(const QVariant& key) {
    return key.isNull() || key.toString().isEmpty();
}

} // namespace

EditingController::EditingController(QWidget& window, Session& session, EditingSetup setup,
                                     EditingHooks hooks)
    : QObject(&window), window_(window), session_(session), setup_(std::move(setup)),
      hooks_(std::move(hooks)) {
    window.installEventFilter(this);
    const auto connectButton = [this](const char* name, auto&& action) {
        if (auto* pressed = window_.findChild<QPushButton*>(QString::fromLatin1(name))) {
            connect(pressed, &QPushButton::clicked, this, action);
        }
    };
    connectButton("BotGrabar", [this] { save(); });
    connectButton("BotAceptar", [this] {
        if (!save()) {
            window_.close();
        }
    });
    connectButton("BotCancelar", [this] { window_.close(); });
    trackChanges();
    declareClosingQuestion(window, [this] { return mayDropOrSaveChanges(); });
}

EditingController::~EditingController() {
    unload();
}

bool EditingController::load() {
    pooled_.emplace(session_.pool);
    if (!pooled_->taken()) {
        pooled_.reset();
        unloaded_ = true;
        return false;
    }
    setBusyPointer();
    tracking_ = false;
    writeAccess_ = setup_.grant && setup_.grant();
    if (!writeAccess_) {
        lockWithoutWriteAccess();
    }
    modified_ = false;
    // The window's transaction, from the load to the close, begun again after each commit or roll-back.
    transaction_.emplace(connection());
    awaitingFirstShow_ = true;
    return true;
}

void EditingController::lockWithoutWriteAccess() {
    for (QWidget* control : std::as_const(setup_.dataControls)) {
        if (auto* line = qobject_cast<QLineEdit*>(control)) {
            line->setReadOnly(true);
            tint(*line);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
            plain->setReadOnly(true);
            tint(*plain);
        } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
            rich->setReadOnly(true);
            tint(*rich);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // Locked, not disabled: its text stays as readable as a text box's.
            combo->setAttribute(Qt::WA_TransparentForMouseEvents);
            combo->setFocusPolicy(Qt::NoFocus);
            tint(*combo);
        } else {
            control->setEnabled(false);
        }
    }
    for (const char* name : {"BotAceptar", "BotCancelar"}) {
        if (auto* pressed = window_.findChild<QPushButton*>(QString::fromLatin1(name))) {
            pressed->setToolTip({});
        }
    }
    if (auto* grabar = window_.findChild<QPushButton*>(QStringLiteral("BotGrabar"))) {
        grabar->hide();
    }
    for (QPushButton* hidden : std::as_const(setup_.hiddenWithoutWrite)) {
        hidden->hide();
    }
    packButtons(setup_.buttonColumn);
}

void EditingController::trackChanges() {
    const auto changed = [this] {
        if (tracking_) {
            modified_ = true;
        }
    };
    for (QWidget* control : std::as_const(setup_.dataControls)) {
        if (auto* line = qobject_cast<QLineEdit*>(control)) {
            connect(line, &QLineEdit::textChanged, this, changed);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
            connect(plain, &QPlainTextEdit::textChanged, this, changed);
        } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
            connect(rich, &QTextEdit::textChanged, this, changed);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            connect(combo, &QComboBox::currentIndexChanged, this, changed);
            connect(combo, &QComboBox::editTextChanged, this, changed);
        } else if (auto* moment = qobject_cast<QDateTimeEdit*>(control)) {
            connect(moment, &QDateTimeEdit::dateTimeChanged, this, changed);
        } else if (auto* box = qobject_cast<QAbstractButton*>(control)) {
            connect(box, &QAbstractButton::toggled, this, changed);
        }
    }
}

bool EditingController::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    if (event->type() == QEvent::Show && awaitingFirstShow_) {
        awaitingFirstShow_ = false;
        // Once the show has been handled, never inside it: the read may wait for another workstation's write
        // and tell what fails, and a message's loop run inside the show may delete what the show still uses.
        QMetaObject::invokeMethod(this, &EditingController::readFirstRecord, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Esc is BotCancelar's, which asks about unsaved changes: a dialog's own Esc would hide the
        // window without that question.
        if (auto* cancelar = window_.findChild<QPushButton*>(QStringLiteral("BotCancelar"))) {
            cancelar->click();
            return true;
        }
    } else if (event->type() == QEvent::Close && !unloaded_) {
        if (confirmClose()) {
            event->ignore();
            return true;
        }
        unload();
    }
    return false;
}

// Run once, after the first show: the opener has set the key by then. A window closed meanwhile reads
// nothing.
void EditingController::readFirstRecord() {
    if (unloaded_) {
        return;
    }
    setBusyPointer();
    readRecord();
    tracking_ = true;
    setDefaultPointer();
}

void EditingController::readRecord() {
    isNew_ = isEmptyKey(key_);
    if (isNew_) {
        if (hooks_.read) {
            hooks_.read(record_, false);
        }
        if (hooks_.modeChanged) {
            hooks_.modeChanged(true);
        }
        return;
    }
    const db::Status status = record_.open(connection(), setup_.recordSql, {key_}, db::LockType::Optimistic);
    if (!status.ok()) {
        Ficheros::MostrarErrorRegistro(&window_, record_, true, setup_.readFailure, status);
        return;
    }
    if (record_.eof()) {
        Ficheros::MostrarError(&window_, false, kDeletedRecord);
        modified_ = false;
        QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    snapshot_ = storedValues(record_);
    if (hooks_.read) {
        hooks_.read(record_, true);
    }
    if (hooks_.modeChanged) {
        hooks_.modeChanged(false);
    }
}

// Reads the record again inside the save, so that a change or deletion made by another connection since
// this window read it is found before anything is written over it.
db::Status EditingController::writeRecord(const QVariant& key, db::Recordset& fresh) {
    if (db::Status status = fresh.open(connection(), setup_.recordSql, {key}, db::LockType::Optimistic);
        !status.ok()) {
        return status;
    }
    if (isNew_) {
        if (db::Status status = fresh.addNew(); !status.ok()) {
            return status;
        }
    } else if (fresh.eof()) {
        return {db::errors::kRowDeleted,
                QStringLiteral("El registro ha sido borrado de la base de datos desde otra conexión.")};
    } else if (storedValues(fresh) != snapshot_) {
        return {db::errors::kRowChanged,
                QStringLiteral("El registro ha sido modificado desde otra conexión después de leerlo.")};
    }
    if (hooks_.write) {
        if (db::Status status = hooks_.write(fresh, isNew_); !status.ok()) {
            return status;
        }
    }
    if (db::Status status = fresh.update(); !status.ok()) {
        return status;
    }
    return hooks_.writeDependents ? hooks_.writeDependents(connection()) : db::Status::success();
}

// Each guard becomes a check of the window's transaction, run under the write lock at its commit; refused
// tells a guard's refusal, which showed its own message, from the commit's failures.
void EditingController::addCommitGuards(bool& refused) {
    for (const auto& guard : std::as_const(hooks_.commitGuards)) {
        connection().addCommitCheck([this, guard, &refused]() -> db::Status {
            if (guard(connection())) {
                return db::Status::success();
            }
            refused = true;
            return {db::errors::kIntegrity, QStringLiteral("La grabación no cumple una regla del registro.")};
        });
    }
}

std::function<Resultado(const db::Status& failure)> saveFailureMessage(QString message) {
    return [message = std::move(message)](const db::Status& failure) {
        return Resultado::fallo(failure, message);
    };
}

// A refusal is shown as it stands; a failure with the window's message for it, or the shared one.
void EditingController::reportSaveFailure(db::Recordset& fresh, const Resultado& outcome) {
    const db::Status& status = outcome.status;
    const Resultado told =
        outcome.mensaje.isEmpty() && hooks_.saveFailure ? hooks_.saveFailure(status) : outcome;
    if (told.rechazado()) {
        Ficheros::MostrarError(&window_, false, told.mensaje);
    } else if (status.number() == db::errors::kRowDeleted) {
        Ficheros::MostrarError(&window_, false, kDeletedRecord);
    } else if (status.number() == db::errors::kRowChanged) {
        // Told as the lock it is: the record is being changed by someone else.
        Ficheros::MostrarErrorRegistro(&window_, fresh, false, told.mensajeO(kSaveFailure),
                                       ErrorInfo(db::errors::kLock, status.description(), status.source()));
    } else {
        Ficheros::MostrarErrorRegistro(&window_, fresh, true, told.mensajeO(kSaveFailure), status);
    }
}

bool EditingController::save() {
    const bool refused = trySave();
    if (refused) {
        keepInFront();
    }
    return refused;
}

// A refused save leaves the window open with what was typed: it stays in front, where the user sees that
// nothing was saved, whether the save came from a button or from the closing question (whose close was
// refused, which would otherwise leave the window behind the main window). Run once the message over it
// has gone.
void EditingController::keepInFront() {
    QMetaObject::invokeMethod(
        &window_,
        [window = &window_] {
            if (window->isVisible()) {
                window->raise();
                window->activateWindow();
            }
        },
        Qt::QueuedConnection);
}

bool EditingController::trySave() {
    if (unloaded_) {
        return false;
    }
    if (!modified_) {
        return setup_.validateUnchanged && hooks_.validate && !hooks_.validate();
    }
    setBusyPointer();
    const auto done = [](bool notSaved) {
        setDefaultPointer();
        return notSaved;
    };
    if (!ConfirmarPermisoEscritura(&window_, setup_.grant)) {
        return done(true);
    }
    if (hooks_.validate && !hooks_.validate()) {
        return done(true);
    }
    const bool takesNewKey = isNew_ && hooks_.newKey;
    const QVariant key = takesNewKey ? hooks_.newKey() : key_;
    if (takesNewKey && !key.isValid()) {
        return done(true);
    }
    if (hooks_.saveRecord) {
        return done(saveThroughDataUnit(key));
    }
    db::Recordset fresh;
    db::Status status;
    {
        // Under the write lock the writes are applied (a row changed since it was read shows here), and
        // the nested level is folded into the window's transaction; a failure rolls the level back.
        db::TransactionGuard nested(connection());
        status = writeRecord(key, fresh);
        if (status.ok()) {
            status = connection().takeWriteLock();
        }
        if (status.ok()) {
            status = nested.commit();
        }
    }
    if (!status.ok()) {
        reportSaveFailure(fresh, Resultado::fallo(status));
        return done(true);
    }
    bool refused = false;
    addCommitGuards(refused);
    // Read back while the lock is still held: what the file holds once committed, which no other
    // connection can have changed in between. The next save compares with it.
    db::Recordset written;
    status = written.open(connection(), setup_.recordSql, {key}, db::LockType::Optimistic);
    // The window's transaction, begun at the load or after the last save, is committed and begun again.
    // After a failure the file took nothing, and the save's writes are no longer apart from the rest: it
    // starts again from the last good save, so that a retry writes each row once. A roll-back of the open
    // level cannot fail; what it could not undo in the file the engine has undone already.
    status = endCardSave(*transaction_, status);
    if (!status.ok()) {
        if (!refused) {
            reportSaveFailure(written, Resultado::fallo(status));
        }
        return done(true);
    }
    snapshot_ = storedValues(written);
    record_ = std::move(written);
    savedAs(key);
    return done(false);
}

// The window ends its transaction in the hook, with what its data unit wrote there.
bool EditingController::saveThroughDataUnit(const QVariant& key) {
    const Resultado outcome = hooks_.saveRecord(connection(), key, isNew_);
    if (outcome.ok()) {
        savedAs(key);
        return false;
    }
    reportSaveFailure(record_, outcome);
    return true;
}

void EditingController::savedAs(const QVariant& key) {
    key_ = key;
    modified_ = false;
    if (isNew_) {
        isNew_ = false;
        if (hooks_.modeChanged) {
            hooks_.modeChanged(false);
        }
    }
    if (hooks_.saved) {
        hooks_.saved();
    }
}

bool EditingController::mayDropOrSaveChanges() {
    return unloaded_ || !modified_ || askKeepOrDrop(window_, kUnsavedChanges, [this] { return !save(); });
}

bool EditingController::confirmClose() {
    if (!closingAllowed(window_)) {
        return true;
    }
    if (db::Status status = transaction_->rollback(); !status.ok()) {
        Ficheros::MostrarErrorRegistro(&window_, record_, true, kRollbackFailure, status);
    }
    return false;
}

void EditingController::showRecord(const QVariant& key) {
    key_ = key;
    tracking_ = false;
    readRecord();
    modified_ = false;
    tracking_ = true;
}

db::Status EditingController::discardChanges() {
    const db::Status status = transaction_->rollback();
    transaction_->begin();
    modified_ = false;
    return status;
}

void EditingController::unload() {
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    // Rolls back whatever is still open and gives the connection back.
    transaction_.reset();
    pooled_.reset();
}

} // namespace dovra
