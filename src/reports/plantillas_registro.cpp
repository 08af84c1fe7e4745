/*
 * Declares the delete rule of the templates and registers FIC_PLA, which shows the Plantillas
 * window for a session.
 */
#include <reports/plantillas_registro.h>

#include <foundation/funcionalidades.h>
#include <reports/plantillas.h>

namespace dovra::reports {

void registrarPlantillas() {
    declararReferenciasPlantillas();
    registrarFuncionalidad(QStringLiteral("FIC_PLA"), [](Session& session) { Plantillas::Mostrar(session); });
}

} // namespace dovra::reports
