/*
 * Ties two functionality keys to the windows they open; registrarPersonal must run before either
 * key can be used.
 */
#include <personnel/funcionalidades_personal.h>

#include <foundation/funcionalidades.h>
#include <personnel/cargos_r.h>
#include <personnel/empleados.h>

namespace dovra::personnel {

void registrarPersonal() {
    registrarFuncionalidad(QStringLiteral("GRH_EMP"), [](Session& session) { Empleados::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("GRH_CAR"), [](Session& session) { CargosR::Mostrar(session); });
}

} // namespace dovra::personnel
