#pragma once

#include <foundation/register_window.h>
#include <foundation/selection_command.h>

namespace dovra {

struct Session;

// The suppliers register "Proveedores": every supplier, with the card for a new or the selected one,
// delete and retire over the selection, the import from a workbook and the exports to vCard files and
// to a workbook.
class Proveedores final : public RegisterWindow {
    Q_OBJECT
public:
    // Opens the one register, or brings it forward; nothing when no pooled connection can be had.
    static void Mostrar(Session& session);
    static Proveedores* cargado();

    explicit Proveedores(Session& session);
    ~Proveedores() override;

    // Takes the window's pooled connection and fills the list; false when no connection could be had.
    bool Cargar();

    // The row of a supplier a card saved, where it stands (appended when new), the only one selected;
    // with booBorrar only removed.
    void Actualizar(const ListRow& fila, bool booBorrar);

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
};

} // namespace dovra
