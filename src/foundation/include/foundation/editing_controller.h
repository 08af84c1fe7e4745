#pragma once

#include <db/connection.h>
#include <db/recordset.h>
#include <db/status.h>
#include <foundation/pooled_connection.h>
#include <foundation/resultado.h>
#include <foundation/write_grant.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace dovra {

struct Session;

// What an editing window does for itself; the controller calls it at the right moments.
struct EditingHooks {
    // Fills the controls from the record read (found), or prepares an empty new record (not found).
    std::function<void(const db::Recordset& record, bool found)> read;
    // Whether the fields may be saved; shows its own message when not.
    std::function<bool()> validate;
    // The key of a new record: the one typed, or one taken from a key counter. An invalid QVariant stops
    // the save (the hook showed why, or the counter did).
    std::function<QVariant()> newKey;
    // Assigns the record's columns from the controls; a new record also gets its key columns here.
    std::function<db::Status(db::Recordset& record, bool isNew)> write;
    // Writes the rows that depend on the record, on the window's connection.
    std::function<db::Status(db::Connection& connection)> writeDependents;
    // Checks that depend on other rows (a unique name, the last administrator), added as commit checks of
    // the save: they run under the write lock at its commit, on what it is about to commit, so no other
    // workstation can change their answer before it. Each shows its own message and answers false to
    // refuse the save.
    QList<std::function<bool(db::Connection& connection)>> commitGuards;
    // A register whose data unit writes the record, its dependent rows and its checks itself into the
    // window's transaction, which the window then ends (endCardSave on transaction(), beginning it again
    // whatever the outcome): it takes the place of write, writeDependents and commitGuards. Its data unit
    // refuses a record changed or deleted elsewhere since the window read it; rsTabla() then stays the
    // record as read. The controller shows what it answers: a refusal's message, or a failure as
    // saveFailure tells it (its own message, when it has one, in place of the window's).
    std::function<Resultado(db::Connection& connection, const QVariant& key, bool isNew)> saveRecord;
    // How a save the database refused is told: a failure (Resultado::fallo) with the window's message for
    // it, or the refusal to show instead (a new key another connection has taken meanwhile). Unset, or a
    // failure without a message: the shared save-failure message. A row deleted or changed elsewhere is
    // always told with the deleted-record and lock messages.
    std::function<Resultado(const db::Status& failure)> saveFailure;
    // After a committed save: the caption, the lists that show the record.
    std::function<void()> saved;
    // The window edits a new record (key field editable) or an existing one (key field locked).
    std::function<void(bool isNew)> modeChanged;
};

// A saveFailure hook that tells every failure with message.
std::function<Resultado(const db::Status& failure)> saveFailureMessage(QString message);

// What an editing window declares to its controller.
struct EditingSetup {
    // The record by its key, one bound parameter: "SELECT ... FROM ACCUSU WHERE USU1COD = ?".
    QString recordSql;
    WriteGrant grant;
    // The data controls: their edits set the modified flag, and without write access they are locked.
    QList<QWidget*> dataControls;
    // The buttons of the window's column, top to bottom, and those hidden without write access besides
    // BotGrabar (an import button); the visible ones stay packed.
    QList<QPushButton*> buttonColumn;
    QList<QPushButton*> hiddenWithoutWrite;
    // The read's failure message ("Error de base de datos. Se ha producido un error al leer ...").
    QString readFailure;
    // Whether a save with nothing changed still runs validate: a new window whose defaults alone cannot be
    // saved tells so instead of closing as saved.
    bool validateUnchanged = false;
};

// The shared behaviour of the windows that edit one record inside a transaction of their own: a pooled
// connection and its transaction from load to close, the record read once its first show has been handled
// (never inside it: the read may wait for another workstation's write and tell what fails), change
// tracking, validate / save / commit, Aceptar / Grabar / Cancelar, the question about unsaved changes at
// the close, and the locked fields without write access. It watches the window for its first show and
// its close, and handles BotAceptar, BotGrabar and BotCancelar (Esc) when the window has them.
//
// A save runs in a nested transaction: the record is read again and compared with what the window read
// (or last saved), so a record that another connection changed or deleted meanwhile is refused with the
// lock or deleted-record message and nothing is overwritten; the commit guards run under the write lock;
// any failure rolls back the save's writes (a commit's failure, the whole transaction since the last
// committed save), so a retry writes each row once, and a new record stays
// new (its key field editable) until a save of it has been committed. The typed values always stay. The
// window's transaction holds what its saves write; no lock is held between saves.
class EditingController final : public QObject {
    Q_OBJECT
public:
    EditingController(QWidget& window, Session& session, EditingSetup setup, EditingHooks hooks);
    ~EditingController() override;

    // The window's load: takes a pooled connection, locks the window without write access and begins the
    // transaction. False without a free one (the pool told the user why): the window must not show.
    bool load();

    // The record key the opener sets before showing the window; an empty key means a new record.
    void setKey(const QVariant& key) { key_ = key; }
    const QVariant& key() const { return key_; }
    bool isNew() const { return isNew_; }

    bool booAccesoEscritura() const { return writeAccess_; }
    bool booModificado() const { return modified_; }
    // For changes the controller does not see (a list edited by the window, a value set by a command), and
    // for a window that committed its transaction itself (a delete) and must close without a question.
    void setModified(bool modified = true) { modified_ = modified; }
    // Values the window writes into its controls without counting them as the user's changes.
    void setTracking(bool on) { tracking_ = on; }

    // Only after a load that answered true.
    db::Connection& connection() { return pooled_->connection(); }
    // The window's transaction on connection(), from the load to the close; a window that ends it (a save
    // through its data unit, a delete) begins the next on it.
    db::TransactionGuard& transaction() { return *transaction_; }
    // The record as read or last saved.
    db::Recordset& rsTabla() { return record_; }

    // GrabarX: answers true when nothing was saved because validation, a guard or the database refused;
    // the window is then brought to the front.
    bool save();
    // ConfirmarCierre: answers true when the window must stay open. The question about unsaved changes
    // is the window's closing question, which a close of every window may have asked already.
    bool confirmClose();

    // Shows another record in the same window and transaction (the previous or next one of a list): it
    // is read as after the first show and counts as unchanged.
    void showRecord(const QVariant& key);
    // Drops what was changed since the last save: the transaction is rolled back and begun again.
    db::Status discardChanges();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The closing question: true when the window may close (nothing changed, "Sí" saved, or "No").
    bool mayDropOrSaveChanges();
    bool trySave();
    void keepInFront();
    void lockWithoutWriteAccess();
    void trackChanges();
    void readFirstRecord();
    void readRecord();
    db::Status writeRecord(const QVariant& key, db::Recordset& fresh);
    void addCommitGuards(bool& refused);
    void reportSaveFailure(db::Recordset& fresh, const Resultado& outcome);
    bool saveThroughDataUnit(const QVariant& key);
    void savedAs(const QVariant& key);
    void unload();

    QWidget& window_;
    Session& session_;
    EditingSetup setup_;
    EditingHooks hooks_;
    std::optional<Conexion::PooledConnection> pooled_;
    // Declared after the connection, so that it rolls back before the connection goes back to the pool.
    std::optional<db::TransactionGuard> transaction_;
    db::Recordset record_;
    QVariantList snapshot_; // the record's values as read or last saved, in stored form
    QVariant key_;
    bool isNew_ = true;
    bool writeAccess_ = false;
    bool modified_ = false;
    bool tracking_ = false;
    bool awaitingFirstShow_ = false;
    bool unloaded_ = false;
};

} // namespace dovra
