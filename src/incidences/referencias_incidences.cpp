/*
 * Registers KALCIN as deletable by a text key, and for four tables the queries that find rows
 * still naming a given key.
 */
#include <incidences/funcionalidades_incidences.h>

#include <foundation/delete_rules.h>

namespace dovra::incidences {

void declararReferenciasIncidences() {
    declareDeletable(QStringLiteral("KALCIN"), KeyKind::Text);
    declareReference(QStringLiteral("ACCUSU"),
                     QStringLiteral("SELECT USU3COD FROM KALDEC WHERE USU3COD = ?"));
    // A user can stand in either column, so this query has two placeholders where the others have
    // one.
    declareReference(QStringLiteral("ACCUSU"),
                     QStringLiteral("SELECT INC1COD FROM KALINC WHERE USU2COD = ? OR DET2USU = ?"));
    declareReference(QStringLiteral("KALCLI"),
                     QStringLiteral("SELECT INC1COD FROM KALINC WHERE CLI2COD = ?"));
    declareReference(QStringLiteral("KALPRO"),
                     QStringLiteral("SELECT INC1COD FROM KALINC WHERE PRO2COD = ?"));
    declareReference(QStringLiteral("KALCIN"),
                     QStringLiteral("SELECT INC1COD FROM KALINC WHERE CIN2COD = ?"));
}

} // namespace dovra::incidences
