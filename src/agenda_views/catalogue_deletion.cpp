/*
 * Deletes the selected rows of a catalogue window one by one, leaving the table's own work to the
 * callbacks in CatalogueDeletion: remove deletes, then failed or removed is told the outcome.
 */
#include <agenda_views/catalogue_deletion.h>

#include <agenda_views/categorias_estados_datos.h>
#include <foundation/delete_rules.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/register_window.h>

#include <algorithm>

namespace dovra {

void deleteSelectedRows(RegisterWindow& window, Session& session, const CatalogueDeletion& deletion) {
    if (!ConfirmarPermisoEscritura(&window, deletion.grant)) {
        return;
    }
    RegisterList& lista = window.lista();
    setBusyPointer();
    int ultimoBorrado = -1;
    for (const QString& codigo : lista.selectedCodes()) {
        const int posicion = lista.position(codigo);
        const QString nombre = lista.text(posicion, 0);
        // A row that may not be deleted is reported and skipped, whereas a failed remove ends the
        // loop and leaves that row and the later ones listed.
        if (!BorradoFisicoPermitido(session, codigo, deletion.table)) {
            Ficheros::MostrarError(&window, false, CatalogosAgenda::MensajeReferenciado(nombre));
            continue;
        }
        const db::Result<bool> encontrado = deletion.remove(codigo, nombre);
        if (!encontrado.ok()) {
            deletion.failed(encontrado.status());
            break;
        }
        deletion.removed(codigo, encontrado.value());
        ultimoBorrado = posicion;
        lista.removeRow(codigo);
    }
    if (ultimoBorrado >= 0 && lista.count() > 0) {
        // Deleting positions 3 and 4 of five rows removes position 3 twice and leaves three rows,
        // so min(3, 2) makes the last one current.
        lista.makeCurrent(std::min(ultimoBorrado, lista.count() - 1));
    }
    lista.focusList();
    setDefaultPointer();
}

} // namespace dovra
