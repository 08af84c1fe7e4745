/*
 * Declares that KALCLI rows may be deleted, identified by a text key.
 */
#include <customers/funcionalidades_customers.h>

#include <foundation/delete_rules.h>

namespace dovra::customers {

void declararReferenciasCustomers() {
    declareDeletable(QStringLiteral("KALCLI"), KeyKind::Text);
}

} // namespace dovra::customers
