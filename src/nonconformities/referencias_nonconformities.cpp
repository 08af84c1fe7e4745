/*
 * Registers under ACCUSU a KALRAC query with two placeholders, so a match in either REA2USU or
 * VER2USU counts.
 */
#include <nonconformities/funcionalidades_nonconformities.h>

#include <foundation/delete_rules.h>

namespace dovra::nonconformities {

void declararReferenciasNoConformidades() {
    declareReference(QStringLiteral("ACCUSU"),
                     QStringLiteral("SELECT RAC1COD FROM KALRAC WHERE REA2USU = ? OR VER2USU = ?"));
}

} // namespace dovra::nonconformities
