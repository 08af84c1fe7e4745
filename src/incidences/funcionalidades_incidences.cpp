/*
 * Maps functionality codes to the windows they open: the class list, the import and, for kinds 1
 * to 3, an entry window. The registered lambdas run later, when they receive a session.
 */
#include <incidences/funcionalidades_incidences.h>

#include <foundation/funcionalidades.h>
#include <incidences/clases_incidencias.h>
#include <incidences/importar_incidencias.h>
#include <incidences/incidencias.h>

namespace dovra::incidences {

void registrarIncidences() {
    declararReferenciasIncidences();
    registrarFuncionalidad(QStringLiteral("FIC_CIN"),
                           [](Session& session) { ClasesIncidencias::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("INC_IMP"),
                           [](Session& session) { ImportarIncidencias::Mostrar(session); });
    // A new entry window for every request, of the kind of the functionality.
    for (const int tipo : {1, 2, 3}) {
        // The kind is captured by value because the lambda outlives the loop.
        registrarFuncionalidad(DatosAltaIncidencia::Funcionalidad(qint16(tipo)), [tipo](Session& session) {
            static_cast<void>(Incidencias::Abrir(session, qint16(tipo)));
        });
    }
}

} // namespace dovra::incidences
