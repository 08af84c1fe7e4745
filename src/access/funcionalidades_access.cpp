#include <access/funcionalidades_access.h>

#include <access/cargos.h>
#include <access/grupos.h>
#include <access/perfiles.h>
#include <access/usuarios.h>
#include <foundation/funcionalidades.h>

namespace dovra::access {

void registrarAccess() {
    declararReferenciasAccess();
    registrarFuncionalidad(QStringLiteral("PER_USU"), [](Session& session) { Usuarios::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("PER_PER"), [](Session& session) { Perfiles::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("PER_CAR"), [](Session& session) { Cargos::Mostrar(session); });
    // Registered before the resources window loads, so by its code rather than by Recursos.strFuncGrupos.
    registrarFuncionalidad(QStringLiteral("GRH_GRU"), [](Session& session) { Grupos::Mostrar(session); });
}

} // namespace dovra::access
