/*
 * Puts test data into the database, either directly or through a second process that stands for
 * another workstation.
 */
#include "proveedores_fixture.h"

#include <support/workstations.h>

namespace dovra::test {

// Numbering restarts at 1 on each call; a supplier named twice gets two incidences.
void ProveedoresTest::conIncidencias(const QStringList& proveedores) {
    int numero = 1;
    for (const QString& proveedor : proveedores) {
        run(QStringLiteral("INSERT INTO KALINC (INC1COD, PRO2COD) VALUES (?, ?)"), {numero++, proveedor});
    }
}

void ProveedoresTest::otroPuesto(const QString& sql, const QStringList& valores) {
    Workstation(QStringLiteral(SUPPLIERS_WORKER), QStringList{database.path(), sql} + valores).output();
}

} // namespace dovra::test
