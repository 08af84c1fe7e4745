#include <incidences/funcionalidades_incidences.h>

#include <foundation/funcionalidades.h>
#include <incidences/clases_incidencias.h>
#include <incidences/importar_incidencias.h>

namespace dovra::incidences {

void registrarIncidences() {
    registrarFuncionalidad(QStringLiteral("FIC_CIN"),
                           [](Session& session) { ClasesIncidencias::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("INC_IMP"),
                           [](Session& session) { ImportarIncidencias::Mostrar(session); });
}

} // namespace dovra::incidences
