/*
 * Declares PLAPLA, with a numeric key, to the delete rules that BorrarPlantillas consults.
 */
#include <reports/plantillas_registro.h>

#include <foundation/delete_rules.h>

namespace dovra::reports {

void declararReferenciasPlantillas() {
    declareDeletable(QStringLiteral("PLAPLA"), KeyKind::Number);
}

} // namespace dovra::reports
