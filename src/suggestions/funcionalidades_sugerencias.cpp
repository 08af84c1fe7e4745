/*
 * Ties the two suggestion functionalities to the windows they open, after the register's
 * references are declared. Each handler takes the session as its argument, so registering keeps
 * none and opens no window.
 */
#include <suggestions/funcionalidades_sugerencias.h>

#include <suggestions/datos_sugerencias.h>
#include <suggestions/seguimiento_sugerencias.h>
#include <suggestions/sugerencias.h>

#include <foundation/funcionalidades.h>

namespace dovra::suggestions {

void registrarSugerencias() {
    declararReferenciasSugerencias();
    registrarFuncionalidad(DatosSugerencias::FuncionalidadAlta(),
                           [](Session& session) { static_cast<void>(Sugerencias::Abrir(session)); });
    registrarFuncionalidad(DatosSugerencias::FuncionalidadSeguimiento(),
                           [](Session& session) { SeguimientoSugerencias::Mostrar(session); });
}

} // namespace dovra::suggestions
