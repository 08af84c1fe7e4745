#pragma once

#include <suppliers/funcionalidades_suppliers.h>
#include <support/deferred_deletes.h>
#include <support/registry_windows_fixture.h>

namespace dovra::test {

// A session on the sample company, logged in as its administrator, with the connection pool the
// supplier windows take their connections from.
class ProveedoresTest : public RegistryWindowsTest {
protected:
    void SetUp() override {
        RegistryWindowsTest::SetUp();
        clearSampleIncidences();
        suppliers::registrarSuppliers();
    }

    // Another workstation, a process of its own, commits one statement with these values.
    void otroPuesto(const QString& sql, const QStringList& valores = {});

    // Incidences that name suppliers, committed.
    void conIncidencias(const QStringList& proveedores);

    // The committed value of one column of one supplier.
    QVariant columna(const QString& codigo, const char* campo) {
        return valueOf(QStringLiteral("SELECT %1 FROM KALPRO WHERE PRO1COD = ?").arg(QLatin1String(campo)),
                       {codigo});
    }

    static QStringList codigos(const RegisterList& lista) { return textos(lista, 0); }
};

} // namespace dovra::test
