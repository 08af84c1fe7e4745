#include <access/funcionalidades_access.h>

#include <access/usuarios.h>
#include <foundation/funcionalidades.h>

namespace dovra::access {

void registrarAccess() {
    registrarFuncionalidad(QStringLiteral("PER_USU"), [](Session& session) { Usuarios::Mostrar(session); });
}

} // namespace dovra::access
