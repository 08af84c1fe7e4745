/*
 * Ties ACCUSU to the suggestions in KALSUG through a query for one author's code.
 */
#include <suggestions/funcionalidades_sugerencias.h>

#include <foundation/delete_rules.h>

namespace dovra::suggestions {

void declararReferenciasSugerencias() {
    declareReference(QStringLiteral("ACCUSU"),
                     QStringLiteral("SELECT SUG1COD FROM KALSUG WHERE USU2COD = ?"));
}

} // namespace dovra::suggestions
