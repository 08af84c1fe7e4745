/*
 * Ties the evaluation functionality's key to a handler that shows the evaluation list for the
 * session it is given.
 */
#include <evaluation/funcionalidades_evaluation.h>

#include <evaluation/datos_valoracion.h>
#include <evaluation/valorar_incidencias.h>

#include <foundation/funcionalidades.h>

namespace dovra::evaluation {

void registrarEvaluation() {
    registrarFuncionalidad(DatosValoracion::Funcionalidad(),
                           [](Session& session) { ValorarIncidencias::Mostrar(session); });
}

} // namespace dovra::evaluation
