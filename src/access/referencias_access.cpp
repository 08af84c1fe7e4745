/*
 * Registers, for four access tables, the kind of key a record is deleted by and the queries that
 * find other rows still pointing at it. Each query takes that key as its single parameter.
 */
#include <access/funcionalidades_access.h>

#include <foundation/delete_rules.h>

namespace dovra::access {

void declararReferenciasAccess() {
    declareDeletable(QStringLiteral("ACCUSU"), KeyKind::Text);
    declareDeletable(QStringLiteral("ACCCAR"), KeyKind::Number);
    declareDeletable(QStringLiteral("ACCGRU"), KeyKind::Number);
    declareDeletable(QStringLiteral("ACCPER"), KeyKind::Number);
    // The group window reads USU2COD as the group's decider, so this finds the groups that an
    // employee decides. The key is text here, unlike the numeric keys of the other three tables.
    declareReference(QStringLiteral("ACCUSU"),
                     QStringLiteral("SELECT GRU1COD FROM ACCGRU WHERE USU2COD = ?"));
    declareReference(QStringLiteral("ACCCAR"),
                     QStringLiteral("SELECT USU1COD FROM ACCUSU WHERE CAR2COD = ?"));
    declareReference(QStringLiteral("ACCCAR"),
                     QStringLiteral("SELECT HDC1COD FROM ACCHDC WHERE CAR2COD = ?"));
    declareReference(QStringLiteral("ACCGRU"),
                     QStringLiteral("SELECT CAR1COD FROM ACCCAR WHERE GRU2COD = ?"));
    declareReference(QStringLiteral("ACCPER"),
                     QStringLiteral("SELECT USU1COD FROM ACCUSU WHERE PER2COD = ?"));
    declareReference(QStringLiteral("ACCPER"),
                     QStringLiteral("SELECT CAR1COD FROM ACCCAR WHERE PER2COD = ?"));
}

} // namespace dovra::access
