/*
 * Runs a worker process on the test database with one SQL statement and its values.
 */
#include "incidencias_fixture.h"

#include <support/workstations.h>

namespace dovra::test {

void IncidenciasTest::otroPuesto(const QString& sql, const QStringList& valores) {
    Workstation(QStringLiteral(SUPPLIERS_WORKER), QStringList{database.path(), sql} + valores).output();
}

} // namespace dovra::test
