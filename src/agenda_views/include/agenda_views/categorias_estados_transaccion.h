#pragma once

#include <db/status.h>
#include <foundation/pooled_connection.h>
#include <foundation/register_commands.h>

#include <QObject>
#include <functional>
#include <optional>

class QWidget;

namespace dovra {

struct Session;

namespace db {
class Connection;
}

// The one transaction an agenda catalogue holds on its pooled connection from its load to its close:
// "Grabar" commits it and begins the next, closing with unsaved changes asks whether to keep them, and
// what is not kept is rolled back with the connection. A failed save keeps the transaction, its changes
// and the window. It watches the window: closing it asks first, Escape closes it, Enter clicks its
// BotAceptar and the ordinary pointer comes back when it is activated.
class CatalogueTransaction final : public QObject {
public:
    CatalogueTransaction(QWidget& window, Session& session);

    // Takes a pooled connection and begins the transaction; false without a free one (the pool told why).
    bool begin();
    // The load of a catalogue: begin(), then the write grant of the functionality asked; without it the
    // changing commands are hidden and BotAceptar and BotCancelar lose their tool tips. Answers the grant.
    std::optional<bool> load(RegisterCommands& commands, const QString& functionality);
    bool holds() const { return conexion_.has_value(); }
    db::Connection& connection() { return conexion_->connection(); }

    bool booModificado() const { return modified_; }
    void setModified() { modified_ = true; }

    // GrabarCambios: answers whether the changes were committed; a refusal is shown. A row deleted here
    // that another workstation has given to another row meanwhile is named.
    bool save();
    // ConfirmarSalida: answers whether the window must stay open; when not, the connection is given back.
    bool confirmClose();

    // The button column of a catalogue, top to bottom: BotAceptar (saves, and closes the window once the
    // save is kept), BotGrabar, botNuevo, BotBorrar, BotCancelar.
    QList<ListCommand> buttons(std::function<void()> nuevo, std::function<void()> borrar);
    // The popup's items after the catalogue's own: mnuSep1, mnuGrabar, mnuSep2, mnuTodo, mnuInvertir,
    // mnuSep3; and the list's keys Delete (mnuBorrar), Insert (mnuNuevo) and Ctrl+E (mnuTodo).
    QList<ListCommand> saveAndSelectionItems();
    static QList<ListKey> keys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    Session& session_;
    std::optional<Conexion::PooledConnection> conexion_;
    bool modified_ = false;
};

// The hint line under a list: the information picture Image1 and the text Label1, at y (twips).
void AnadirPista(QWidget& ventana, const QString& texto, int y);

// The catalogues' and pickers' message for a list that could not be read (entirely).
void MostrarErrorTabla(QWidget* ventana, const db::Status& status);

} // namespace dovra
