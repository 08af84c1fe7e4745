#include <agenda/funcionalidades_agenda.h>

#include <agenda/calendario.h>
#include <agenda/servicios_agenda.h>

#include <foundation/funcionalidades.h>

namespace dovra::Agenda {

void registrarAgenda() {
    registrarFuncionalidad(QStringLiteral("AGE_NUE"),
                           [](Session& session) { static_cast<void>(NuevaAnotacion(session)); });
    registrarFuncionalidad(QStringLiteral("AGE_ANO"),
                           [](Session& session) { static_cast<void>(Calendario::Mostrar(session)); });
}

} // namespace dovra::Agenda
