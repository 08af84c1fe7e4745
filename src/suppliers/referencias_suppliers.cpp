/*
 * Declares the two supplier tables as deletable, with their key kinds, and the query that finds
 * suppliers using an evaluation type.
 */
#include <suppliers/funcionalidades_suppliers.h>

#include <foundation/delete_rules.h>

namespace dovra::suppliers {

void declararReferenciasSuppliers() {
    declareDeletable(QStringLiteral("KALPRO"), KeyKind::Text);
    declareDeletable(QStringLiteral("KALTIE"), KeyKind::Number);
    declareReference(QStringLiteral("KALTIE"),
                     QStringLiteral("SELECT PRO1COD FROM KALPRO WHERE TIE2COD = ?"));
}

} // namespace dovra::suppliers
