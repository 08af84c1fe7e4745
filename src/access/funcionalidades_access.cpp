#include <access/funcionalidades_access.h>

#include <access/perfiles.h>
#include <access/usuarios.h>
#include <foundation/funcionalidades.h>

namespace dovra::access {

void registrarAccess() {
    registrarFuncionalidad(QStringLiteral("PER_USU"), [](Session& session) { Usuarios::Mostrar(session); });
    registrarFuncionalidad(QStringLiteral("PER_PER"), [](Session& session) { Perfiles::Mostrar(session); });
}

} // namespace dovra::access
