/*
 * Common base for the access register windows: it lays out the list from a Marco and runs the
 * deletion of the selected rows. The deletion itself is passed in as a function, so this code
 * handles only the question, the pointer, the list and the messages. Refusals reported during the
 * deletion are gathered and shown afterwards, together with the rows that went.
 */
#include <access/registro_acceso.h>

#include <foundation/ficheros.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/selection_command.h>

namespace dovra {

RegistroAcceso::RegistroAcceso(Session& session, const Marco& marco)
    : RegisterWindow(session, {.window = marco.ventana,
                               .folder = marco.carpeta,
                               .title = marco.titulo,
                               .titlePicture = QPixmap(picturePath(marco.carpeta, marco.dibujoTitulo)),
                               .columns = marco.columnas,
                               .list = marco.lista,
                               .buttonsLeft = marco.botones,
                               .pictures = marco.imagenes}) {
    lvwVista->setView(RegisterList::View::Icons);
}

RegistroAcceso::~RegistroAcceso() = default;

void RegistroAcceso::borrarSeleccionados(const QString& pregunta, const Borrado& borrar,
                                         const std::function<void()>& recargar) {
    if (Ficheros::Preguntar(this, pregunta, true) != Answer::Yes) {
        lvwVista->focusList();
        return;
    }
    // The first column's text is taken along with each code, so the deletion has a readable name
    // for each row.
    std::vector<std::pair<QString, QString>> filas;
    for (const QString& codigo : lvwVista->selectedCodes()) {
        filas.emplace_back(codigo, lvwVista->text(lvwVista->position(codigo), 0));
    }
    SelectionEffects avisos;
    setBusyPointer();
    // The callback writes into the local avisos, so borrar must call it before returning and not
    // keep it.
    const BorradoReferencias::Resultado borrado = borrar(filas, [&avisos](const QString& mensaje) {
        avisos.append({QString(), RowEffect::refused(mensaje)});
    });
    setDefaultPointer();
    if (!borrado.ok()) {
        // On failure the codes deleted are not available, so the list is reloaded rather than
        // edited row by row. The reload comes first, so the refusals are shown over the fresh
        // list.
        recargar();
        showCommitted(this, *lvwVista, avisos);
        if (borrado.resultado().rechazado()) {
            Ficheros::MostrarError(this, false, borrado.resultado().mensaje);
        } else {
            Ficheros::MostrarError(this, true, borrado.resultado().mensaje, borrado.resultado().status);
        }
        return;
    }
    SelectionEffects cambios;
    for (const QString& codigo : borrado.value()) {
        cambios.append({codigo, RowEffect::removed()});
    }
    showCommitted(this, *lvwVista, cambios + avisos);
}

} // namespace dovra
