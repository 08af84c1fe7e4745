#include "funcionalidades.h"

#include "configurar_logo.h"
#include "foundation/funcionalidades.h"

namespace dovra::reports {

void registrarFuncionalidades() {
    registrarFuncionalidad(QStringLiteral("CON_LOG"),
                           [](Session& session) { ConfigurarLogo::Mostrar(session); });
}

} // namespace dovra::reports
