#pragma once

#include <foundation/pooled_connection.h>
#include <foundation/register_model.h>
#include <foundation/selection_command.h>
#include <foundation/window_base.h>

#include <QWidget>
#include <optional>

class QKeyEvent;

namespace dovra {

struct Session;
class RegisterCommands;
class RegisterList;

// The suppliers register "Proveedores": every supplier, with the card for a new or the selected one,
// delete and retire over the selection, the import from a workbook and the exports to vCard files and
// to a workbook.
class Proveedores final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    // Opens the one register, or brings it forward; nothing when no pooled connection can be had.
    static void Mostrar(Session& session);
    static Proveedores* cargado();

    explicit Proveedores(Session& session);
    ~Proveedores() override;

    // Takes the window's pooled connection and fills the list; false when no connection could be had.
    bool Cargar();

    RegisterList& lista() { return *lvwVista; }
    bool booAccesoEscritura() const { return booAccesoEscritura_; }

    // The row of a supplier a card saved, where it stands (appended when new), the only one selected;
    // with booBorrar only removed.
    void Actualizar(const ListRow& fila, bool booBorrar);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void CargarLista();
    void NuevoProveedor();
    void DetalleProveedor();
    SelectionCommand OrdenSeleccion(const QString& mensajeFallo);
    void BorrarProveedores();
    void DarDeBaja();
    void ImportarExcel();
    void ExportarExcel();
    void ExportarVCard();

    Session& session_;
    std::optional<Conexion::PooledConnection> conexion_;
    bool booAccesoEscritura_ = false;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;
};

} // namespace dovra
