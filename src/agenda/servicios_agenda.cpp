/*
 * Opens annotations and the notes editor, and keeps one selector for the whole process. A new
 * annotation takes the same path as a stored one, under code 0, with the user and today's date as
 * defaults. The selector slot starts empty and is filled by registration at run time.
 */
#include <agenda/servicios_agenda.h>

#include <agenda/consultas_agenda.h>
#include <agenda/detalle_anotacion.h>
#include <agenda/notas.h>

#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/prompts.h>
#include <foundation/session.h>

namespace dovra::Agenda {
namespace {

const QString kFuncionalidadNueva = QStringLiteral("AGE_NUE");
const QString kPrivadaAjena =
    QStringLiteral("Acceso denegado. La anotación es privada y sólo puede abrirla su propietario.");

SelectorPredefinidas& selectorRegistrado() {
    // Built on first use, so a registration made during static initialisation still finds it
    // constructed.
    static SelectorPredefinidas selector;
    return selector;
}

} // namespace

DetalleAnotacion* NuevaAnotacion(Session& session) {
    bool escritura = false;
    qint16 especial = -1;
    Consultas::ConsultarPermiso(session, kFuncionalidadNueva, escritura, especial);
    return AbrirAnotacion(session, {.lonCodigo = 0,
                                    .booEscritura = true,
                                    .intEspecial = especial,
                                    .strPropietarioDef = session.strUsuario,
                                    .datFechaDef = QDate::currentDate(),
                                    .permiso = heldGrantFor(session, kFuncionalidadNueva)});
}

DetalleAnotacion* AbrirAnotacion(Session& session, const AperturaAnotacion& apertura) {
    // Code 0 has no stored row to check. A refusal shows the message and returns null, which
    // callers must expect.
    if (apertura.lonCodigo != 0 && !PuedeVerAnotacion(session, apertura.lonCodigo)) {
        Ficheros::MostrarErrorGeneral(false, kPrivadaAjena);
        return nullptr;
    }
    return DetalleAnotacion::Abrir(session, apertura);
}

void EditarNotas(QWidget* ventana, const QString& strTextoNotas, bool booEscritura,
                 const std::function<void(const QString&)>& tomar) {
    Notas notas(strTextoNotas, booEscritura, ventana);
    notas.onAnswer([&notas, &tomar] {
        // Without an answer value tomar is not called, so the caller receives no text.
        if (notas.respuesta()) {
            tomar(*notas.respuesta());
        }
    });
    showModal(notas);
}

void registrarSelectorPredefinidas(SelectorPredefinidas selector) {
    selectorRegistrado() = std::move(selector);
}

const SelectorPredefinidas* selectorPredefinidas() {
    // Points at the slot itself, so a later registration changes what an earlier pointer reaches.
    return selectorRegistrado() ? &selectorRegistrado() : nullptr;
}

} // namespace dovra::Agenda
