/*
 * Tells the delete rules which training table allows deletion and which queries find rows that
 * still refer to an ACCUSU record.
 */
#include <training/funcionalidades_formacion.h>

#include <foundation/delete_rules.h>

namespace dovra::training {

void declararReferenciasFormacion() {
    declareDeletable(QStringLiteral("ACCCUR"), KeyKind::Number);
    // A user can stand in either column of an ACCALU row, so both are tested.
    declareReference(QStringLiteral("ACCUSU"),
                     QStringLiteral("SELECT USU3COD FROM ACCALU WHERE USU3COD = ? OR USU2COD = ?"));
    declareReference(QStringLiteral("ACCUSU"),
                     QStringLiteral("SELECT USU3COD FROM ACCPRO WHERE USU3COD = ?"));
}

} // namespace dovra::training
