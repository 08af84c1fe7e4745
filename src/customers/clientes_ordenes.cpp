#include <customers/clientes.h>

#include <customers/datos_clientes.h>
#include <customers/lista_clientes.h>
#include <customers/mensajes_clientes.h>
#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/register_list.h>
#include <foundation/selection_command.h>

// The register's commands over the selected rows: delete, and retire or reinstate.
namespace dovra {

namespace {

// A changing command over the register's selection on its pooled connection; a failed run shows
// `fallo` and reads the list again, since nothing of it was stored.
SelectionCommand sobreSeleccion(QWidget* ventana, RegisterList* lista, db::Connection& conexion,
                                const WriteGrant& permiso, const QString& fallo,
                                std::function<void()> recargar) {
    SelectionCommand orden;
    orden.window = ventana;
    orden.list = lista;
    orden.connection = &conexion;
    orden.grant = permiso;
    orden.failed = [ventana, fallo, recargar = std::move(recargar)](const db::Status& estado) {
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(ventana, ninguno, true, fallo, estado);
        recargar();
    };
    return orden;
}

} // namespace

void Clientes::BorrarClientes() {
    if (Ficheros::Preguntar(this, MensajesClientes::ConfirmarBorrado()) != Answer::Yes) {
        lvwVista->focusList();
        return;
    }
    SelectionCommand orden = sobreSeleccion(this, lvwVista, connection(), permiso_,
                                            MensajesClientes::ErrorBorrar(), [this] { CargarClientes(); });
    orden.step = [this](const QString& codigo, RowEffect& resultado) {
        // A customer another workstation removed first leaves the list all the same.
        const Resultado borrado = DatosClientes::BorrarCliente(session_, connection(), codigo).resultado();
        resultado = borrado.rechazado() ? RowEffect::refused(borrado.mensaje) : RowEffect::removed();
        return borrado.status;
    };
    static_cast<void>(runOverSelection(orden));
}

void Clientes::DarDeBaja() {
    SelectionCommand orden = sobreSeleccion(this, lvwVista, connection(), permiso_,
                                            MensajesClientes::ErrorModificar(), [this] { CargarClientes(); });
    orden.step = [this](const QString& codigo, RowEffect& resultado) {
        const db::Result<std::optional<QDate>> baja =
            DatosClientes::CambiarBaja(session_, connection(), codigo);
        if (!baja.ok()) {
            return baja.status();
        }
        if (!baja.value()) {
            resultado = RowEffect::removed(MensajesClientes::BajaDeBorrado(codigo));
        } else {
            const ListRow& fila = lvwVista->model().row(lvwVista->model().rowOfCode(codigo));
            resultado = RowEffect::refreshed(ListaClientes::ConBaja(fila, *baja.value()));
        }
        return db::Status::success();
    };
    static_cast<void>(runOverSelection(orden));
}

} // namespace dovra
