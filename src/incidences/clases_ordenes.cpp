#include <incidences/clases_incidencias.h>

#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/register_list.h>
#include <foundation/selection_command.h>
#include <foundation/session.h>
#include <foundation/write_grant.h>
#include <incidences/datos_clases.h>
#include <incidences/mensajes_clases.h>

// The delete of the selected classes: one transaction under the write lock, so the reference test is what
// the commit finds; a failed run rolls back and the list is read again.
namespace dovra {

void ClasesIncidencias::BorrarClases() {
    if (Ficheros::Preguntar(this, MensajesClases::PreguntaBorrar()) != Answer::Yes) {
        lvwVista->focusList();
        return;
    }
    db::Connection& conexion = connection();
    SelectionCommand orden;
    orden.window = this;
    orden.list = lvwVista;
    orden.connection = &conexion;
    orden.grant = writeGrantFor(session_, DatosClases::Funcionalidad());
    orden.failed = [this](const db::Status& fallo) {
        Ficheros::MostrarError(this, true, DatabaseTexts::deleteFailure(), fallo);
        CargarLista();
    };
    orden.step = [&conexion](const QString& codigo, RowEffect& resultado) -> db::Status {
        const db::Result<bool> referenciada = DatosClases::Referenciada(conexion, codigo);
        if (!referenciada.ok()) {
            return referenciada.status();
        }
        if (referenciada.value()) {
            resultado = RowEffect::refused(MensajesClases::Referenciada(codigo));
            return db::Status::success();
        }
        // A class another workstation deleted first leaves the list all the same.
        const db::Result<bool> borrada = DatosClases::Borrar(conexion, codigo);
        resultado = RowEffect::removed();
        return borrada.status();
    };
    runOverSelection(orden);
}

} // namespace dovra
