/*
 * Lets AGENOT records be deleted by numeric key under the delete rules.
 */
#include <agenda/funcionalidades_agenda.h>

#include <foundation/delete_rules.h>

namespace dovra::Agenda {

void declararReferenciasAgenda() {
    declareDeletable(QStringLiteral("AGENOT"), KeyKind::Number);
}

} // namespace dovra::Agenda
