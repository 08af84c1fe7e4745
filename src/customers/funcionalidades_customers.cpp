/*
 * Declares the module's references, then registers the key FIC_CLI with a callback that shows the
 * customer register.
 */
#include <customers/funcionalidades_customers.h>

#include <customers/clientes.h>
#include <foundation/funcionalidades.h>

namespace dovra::customers {

void registrarCustomers() {
    declararReferenciasCustomers();
    registrarFuncionalidad(QStringLiteral("FIC_CLI"), [](Session& session) { Clientes::Mostrar(session); });
}

} // namespace dovra::customers
