#pragma once

#include <foundation/command_table.h>
#include <foundation/error_info.h>
#include <foundation/pooled_connection.h>
#include <foundation/register_model.h>
#include <foundation/window_base.h>

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

class QKeyEvent;

namespace dovra {

struct Session;
class RegisterCommands;
class RegisterList;

namespace db {
class Connection;
}

// What a register list window declares about its frame: the window, its title band, its list and where
// its button column stands.
struct RegisterFrame {
    WindowSetup window{};
    // The folder of the window's pictures: the buttons' (botones/) and the rows'.
    QString folder{};
    QString title{}; // the title band's text
    QPixmap titlePicture{};
    QList<ListColumn> columns{};
    QRect list{}; // twips
    // Twips: the button column's left edge (its top is the list's) and the step from one button to the next.
    int buttonsLeft = 0;
    int buttonStep = 480;
    bool multipleSelection = true;
    // Whether each load leaves the first row selected.
    bool selectFirst = false;
    // Whether the window first puts controls of its own above the list (a filter), then calls addList(),
    // so that the keyboard meets them before the list.
    bool controlsAbove = false;
    // Whether Esc closes the window (a list whose close is only its button and the close box says no).
    bool closesOnEscape = true;
    QHash<QString, QIcon> pictures{}; // the rows' pictures by key
};

// The base of a register list window: a modeless window with its title band, its list lvwVista, its
// command table (popup mnuEdicion, button column, view buttons, keys), the help picture, and Esc closing it
// (unless the frame says otherwise).
// A window declares its frame, its command table and its queries:
//
//     Proveedores::Proveedores(Session& session) : RegisterWindow(session, {.window = ..., .columns = ...}) {
//         setCommands(commandTable().detail(" Detalle del proveedor ", [this] { DetalleProveedor(); })
//                         .create([this] { NuevoProveedor(); }) ... .closeButton());
//     }
//     bool Proveedores::Cargar() {
//         if (!takeConnection(DatosProveedores::Funcionalidad())) return false;
//         CargarLista();   // reads the rows and hands them to showRows()
//         return true;
//     }
class RegisterWindow : public WindowBase<QWidget> {
    Q_OBJECT
public:
    ~RegisterWindow() override;

    RegisterList& lista() { return *lvwVista; }
    RegisterCommands& comandos() { return *comandos_; }
    // The write grant as the window's load found it.
    bool accesoEscritura() const { return booAccesoEscritura_; }

protected:
    RegisterWindow(Session& session, RegisterFrame frame);

    // The list, where the frame places it; the constructor adds it unless the frame has controls above it.
    void addList();
    // The frame, which a window with controls above its list may complete before addList().
    RegisterFrame& frame() { return frame_; }
    // A table of the window's commands in its pictures' folder.
    CommandTable commandTable() { return CommandTable(*this, frame_.folder); }
    // Builds the popup, the button column beside the list, the view buttons and the keys.
    void setCommands(const CommandTable& table);

    // The load's first step: takes the window's pooled connection, asks the write grant of the
    // functionality and hides the changing commands without it, leaving the busy pointer on. False without
    // a connection (the pool told the user why).
    bool takeConnection(const QString& functionality);
    db::Connection& connection() { return conexion_->connection(); }
    // Keeps the write grant where the window's load asks it its own way (a window transaction's load).
    void keepWriteAccess(bool writeAccess) { booAccesoEscritura_ = writeAccess; }

    // The rows read, shown in the order given, the first one selected where the frame says so; a failed
    // read (status) is shown with the failure's text after the rows that were read.
    void showRows(std::vector<ListRow> rows, const ErrorInfo& status, const QString& failure);
    // A row a card saved: shown where it stands (appended when new) as the only selected row; with removed,
    // only taken out of the list.
    void showSaved(const ListRow& row, bool removed);
    // The row the commands on one row act on: the current one; -1 when the list is empty or none is chosen.
    int chosenRow() const;

    void keyPressEvent(QKeyEvent* evento) override;
    void changeEvent(QEvent* evento) override;

    Session& session_;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;

private:
    RegisterFrame frame_;
    std::optional<Conexion::PooledConnection> conexion_;
    bool booAccesoEscritura_ = false;
};

} // namespace dovra
