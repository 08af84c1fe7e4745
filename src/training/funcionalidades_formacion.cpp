/*
 * Declares the training references and registers the training functionality under its key, with a
 * callback that shows the courses for the given session.
 */
#include <training/funcionalidades_formacion.h>

#include <training/cursos.h>
#include <training/datos_cursos.h>

#include <foundation/funcionalidades.h>

namespace dovra::training {

void registrarFormacion() {
    declararReferenciasFormacion();
    registrarFuncionalidad(DatosCursos::Funcionalidad(), [](Session& session) { Cursos::Mostrar(session); });
}

} // namespace dovra::training
