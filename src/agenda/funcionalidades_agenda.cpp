/*
 * Connects the agenda to the rest of the program by registering its two window openers, its two
 * polls and its notice types under the keys the callers use.
 */
#include <agenda/funcionalidades_agenda.h>

#include <agenda/avisos_agenda.h>
#include <agenda/calendario.h>
#include <agenda/servicios_agenda.h>
#include <agenda/sondeo_agenda.h>

#include <foundation/funcionalidades.h>
#include <messaging/avisos.h>

namespace dovra::Agenda {

void registrarAgenda() {
    declararReferenciasAgenda();
    // The opener's result is discarded because the callback returns nothing.
    registrarFuncionalidad(QStringLiteral("AGE_NUE"),
                           [](Session& session) { static_cast<void>(NuevaAnotacion(session)); });
    registrarFuncionalidad(QStringLiteral("AGE_ANO"),
                           [](Session& session) { static_cast<void>(Calendario::Mostrar(session)); });
    registrarSondeo(Sondeo::Anotaciones, SondeoAnotaciones);
    registrarSondeo(Sondeo::Recogidas, SondeoRecogidas);
    Mensajeria::registrarTipoAviso(QStringLiteral("A"), RellenarAvisoAnotacion);
    // Both notice types share one filler, which receives the notice itself.
    Mensajeria::registrarTipoAviso(QStringLiteral("V"), RellenarAvisoAnotacion);
}

} // namespace dovra::Agenda
