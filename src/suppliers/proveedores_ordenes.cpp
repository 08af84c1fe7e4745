#include <suppliers/proveedores.h>

#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/register_list.h>
#include <foundation/selection_command.h>
#include <foundation/write_grant.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/lista_proveedores.h>
#include <suppliers/mensajes_proveedores.h>

// The register's commands over the selected rows: delete, and retire or reinstate. Each runs in one
// transaction under the write lock, so the reference test is what the commit finds; a failed run rolls
// back and the list is read again.
namespace dovra {

// A command over the selection on the register's connection; a failed run tells its message and reads the
// list again.
SelectionCommand Proveedores::OrdenSeleccion(const QString& mensajeFallo) {
    SelectionCommand orden;
    orden.window = this;
    orden.list = lvwVista;
    orden.connection = &connection();
    orden.grant = writeGrantFor(session_, DatosProveedores::Funcionalidad());
    orden.failed = [this, mensajeFallo](const db::Status& fallo) {
        Ficheros::MostrarError(this, true, mensajeFallo, fallo);
        CargarLista();
    };
    return orden;
}

void Proveedores::BorrarProveedores() {
    if (Ficheros::Preguntar(this, MensajesProveedores::PreguntaBorrar()) != Answer::Yes) {
        lvwVista->focusList();
        return;
    }
    db::Connection& conexion = connection();
    SelectionCommand orden = OrdenSeleccion(DatabaseTexts::deleteFailure());
    orden.step = [&conexion](const QString& codigo, RowEffect& resultado) -> db::Status {
        const db::Result<bool> referenciado = DatosProveedores::Referenciado(conexion, codigo);
        if (!referenciado.ok()) {
            return referenciado.status();
        }
        if (referenciado.value()) {
            resultado = RowEffect::refused(MensajesProveedores::Referenciado(codigo));
            return db::Status::success();
        }
        // A supplier another workstation deleted first leaves the list all the same.
        const db::Result<bool> borrado = DatosProveedores::Borrar(conexion, codigo);
        resultado = RowEffect::removed();
        return borrado.status();
    };
    runOverSelection(orden);
}

void Proveedores::DarDeBaja() {
    db::Connection& conexion = connection();
    SelectionCommand orden = OrdenSeleccion(DatabaseTexts::modifyFailure());
    orden.step = [this, &conexion](const QString& codigo, RowEffect& resultado) -> db::Status {
        const db::Result<std::optional<QDate>> baja = DatosProveedores::CambiarBaja(conexion, codigo);
        if (!baja.ok()) {
            return baja.status();
        }
        if (!baja.value()) {
            resultado = RowEffect::removed(MensajesProveedores::BorradoPorOtro(codigo));
        } else {
            const int fila = lvwVista->model().rowOfCode(codigo);
            resultado =
                RowEffect::refreshed(ListaProveedores::ConBaja(lvwVista->model().row(fila), *baja.value()));
        }
        return db::Status::success();
    };
    runOverSelection(orden);
}

} // namespace dovra
