/*
 * Declares the three agenda catalogue tables deletable by a numeric key and, for categories and
 * states, the queries that find the annotations still using a code. AGENOP gets no such query
 * here.
 */
#include <agenda_views/funcionalidades_catalogos_agenda.h>

#include <foundation/delete_rules.h>

namespace dovra::Agenda {

void declararReferenciasCatalogosAgenda() {
    declareDeletable(QStringLiteral("AGECAT"), KeyKind::Number);
    declareDeletable(QStringLiteral("AGEEST"), KeyKind::Number);
    declareDeletable(QStringLiteral("AGENOP"), KeyKind::Number);
    // A category can be used from two tables, AGENOT and AGENOP, so each needs its own query; the
    // states below follow the same pattern.
    declareReference(QStringLiteral("AGECAT"),
                     QStringLiteral("SELECT CAT2COD FROM AGENOT WHERE CAT2COD = ?"));
    declareReference(QStringLiteral("AGECAT"),
                     QStringLiteral("SELECT CAT2COD FROM AGENOP WHERE CAT2COD = ?"));
    declareReference(QStringLiteral("AGEEST"),
                     QStringLiteral("SELECT EST2COD FROM AGENOT WHERE EST2COD = ?"));
    declareReference(QStringLiteral("AGEEST"),
                     QStringLiteral("SELECT EST2COD FROM AGENOP WHERE EST2COD = ?"));
}

} // namespace dovra::Agenda
