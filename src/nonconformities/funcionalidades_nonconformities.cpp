/*
 * Declares this register's table references, then binds the list's functionality key to a handler
 * that shows the list for the session it receives.
 */
#include <nonconformities/funcionalidades_nonconformities.h>

#include <nonconformities/datos_no_conformidades.h>
#include <nonconformities/no_conformidades.h>

#include <foundation/funcionalidades.h>

namespace dovra::nonconformities {

void registrarNoConformidades() {
    declararReferenciasNoConformidades();
    registrarFuncionalidad(DatosNoConformidades::Funcionalidad(),
                           [](Session& session) { NoConformidades::Mostrar(session); });
}

} // namespace dovra::nonconformities
