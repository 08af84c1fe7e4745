/*
 * Registers messaging data with the delete rules: MENMEP as deletable by a numeric key, and two
 * queries that look for an ACCUSU key in MENMEN and MENCAR.
 */
#include <messaging/funcionalidades_mensajeria.h>

#include <foundation/delete_rules.h>

namespace dovra::Mensajeria {

void declararReferenciasMensajeria() {
    declareDeletable(QStringLiteral("MENMEP"), KeyKind::Number);
    declareReference(QStringLiteral("ACCUSU"),
                     QStringLiteral("SELECT MEN1COD FROM MENMEN WHERE USU2COD = ?"));
    declareReference(QStringLiteral("ACCUSU"),
                     QStringLiteral("SELECT CAR1COD FROM MENCAR WHERE USU2COD = ?"));
}

} // namespace dovra::Mensajeria
