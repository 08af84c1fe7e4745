#pragma once

#include <db/connection.h>
#include <foundation/pooled_connection.h>

#include <QObject>
#include <optional>

class QWidget;

namespace dovra {

struct Session;
class RegisterCommands;

// Ends a save of an editing card whose data unit writes into the card's transaction
// (EditingHooks::saveRecord, EditingController::transaction()), the data unit answering saved: what the
// save wrote is committed; after a failed save or a refused commit the transaction goes back to the last
// save. Either way the next one begins. Answers the save's failure, or else the commit's status.
db::Status endCardSave(db::TransactionGuard& card, const db::Status& saved);

// The one transaction a catalogue window holds on its pooled connection from its load to its close:
// "Grabar" commits it and begins the next, closing with unsaved changes asks whether to keep them, and
// what is not kept is rolled back with the connection. A failed save keeps the transaction, its changes
// and the window. It watches the window: closing it asks first, Escape closes it and the ordinary pointer
// comes back when it is activated; where set, Enter clicks its BotAceptar.
class WindowTransaction : public QObject {
public:
    WindowTransaction(QWidget& window, Session& session);

    // Takes a pooled connection and begins the transaction; false without a free one (the pool told why).
    bool begin();
    // The load of a catalogue: begin(), then the write grant of the functionality asked; without it the
    // changing commands are hidden and BotAceptar and BotCancelar lose their tool tips. Answers the grant,
    // nothing without a connection.
    std::optional<bool> load(RegisterCommands& commands, const QString& functionality);
    bool holds() const { return conexion_.has_value(); }
    db::Connection& connection() { return conexion_->connection(); }

    bool booModificado() const { return modified_; }
    void setModified() { modified_ = true; }

    // GrabarCambios: answers whether the changes were committed; a refusal is shown, a commit check's
    // (a row deleted here that another workstation refers to meanwhile) by its own text.
    bool save();
    // ConfirmarSalida: answers whether the window must stay open; when not, the connection is given back.
    // The question about unsaved changes is the window's closing question, which a close of every window
    // may have asked already.
    bool confirmClose();

    void setEnterAccepts(bool accepts) { enterAccepts_ = accepts; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget& window() const { return window_; }

private:
    // The closing question: true when the window may close (nothing changed, "Sí" saved, or "No").
    bool mayDropOrSaveChanges();

    QWidget& window_;
    Session& session_;
    std::optional<Conexion::PooledConnection> conexion_;
    // Declared after the connection, so that it rolls back before the connection goes back to the pool.
    std::optional<db::TransactionGuard> transaccion_;
    bool modified_ = false;
    bool enterAccepts_ = false;
};

} // namespace dovra
