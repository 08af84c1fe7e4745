#pragma once

#include <foundation/register_list.h>
#include <suppliers/funcionalidades_suppliers.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>

#include <QStringList>

namespace dovra::test {

// A session on the sample company, logged in as its administrator, with the connection pool the
// supplier windows take their connections from.
class ProveedoresTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        clearSampleIncidences();
        session.pool.IniciarPoolConexiones(database.options());
        session.strUsuario = QStringLiteral("admin");
        suppliers::registrarSuppliers();
    }
    void TearDown() override;

    // Opens the window of a functionality through the dispatcher's registry.
    void lanzar(const char* codigo);

    // Another workstation, a process of its own, commits one statement with these values.
    void otroPuesto(const QString& sql, const QStringList& valores = {});

    // Incidences that name suppliers, committed.
    void conIncidencias(const QStringList& proveedores);

    // The committed value of one column of one supplier.
    QVariant columna(const QString& codigo, const char* campo) {
        return valueOf(QStringLiteral("SELECT %1 FROM KALPRO WHERE PRO1COD = ?").arg(QLatin1String(campo)),
                       {codigo});
    }
    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }

    static QStringList codigos(const RegisterList& lista);
    static QStringList textos(const RegisterList& lista, int columna);
    // The messages the scripted user was shown, in order.
    QStringList mensajes() const;
};

} // namespace dovra::test
