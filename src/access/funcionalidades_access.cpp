#include <access/funcionalidades_access.h>

#include <access/cargos.h>
#include <access/perfiles.h>
#include <access/usuarios.h>
#include <foundation/funcionalidades.h>

namespace dovra::access {

void registrarAccess() {
    registrarFuncionalidad(QStringLiteral("PER_USU"), [](Session& session) { Usuarios::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("PER_PER"), [](Session& session) { Perfiles::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("PER_CAR"), [](Session& session) { Cargos::Mostrar(session); });
}

} // namespace dovra::access
