/*
 * Ties the key CON_LOG to opening the print logo window on the session given to the callback.
 */
#include <reports/funcionalidades.h>

#include <foundation/funcionalidades.h>
#include <reports/configurar_logo.h>

namespace dovra::reports {

void registrarFuncionalidades() {
    registrarFuncionalidad(QStringLiteral("CON_LOG"),
                           [](Session& session) { ConfigurarLogo::Mostrar(session); });
}

} // namespace dovra::reports
