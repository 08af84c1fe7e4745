#pragma once

#include <incidences/funcionalidades_incidences.h>
#include <support/deferred_deletes.h>
#include <support/registry_windows_fixture.h>

namespace dovra::test {

// A session on the sample company, logged in as its administrator, with the connection pool the
// incidence-register windows take their connections from, and none of the sample's incidences.
class IncidenciasTest : public RegistryWindowsTest {
protected:
    void SetUp() override {
        RegistryWindowsTest::SetUp();
        clearSampleIncidences();
        incidences::registrarIncidences();
    }

    // The user "jlopez", who may only look.
    void soloLectura() { session.strUsuario = QStringLiteral("jlopez"); }

    // An incidence of the class, committed.
    void incidenciaDeClase(int numero, const QString& clase) {
        run(QStringLiteral("INSERT INTO KALINC (INC1COD, INCNTIP, CIN2COD) VALUES (?, 1, ?)"),
            {numero, clase});
    }
    // Another workstation, a process of its own, commits one statement with those values bound.
    void otroPuesto(const QString& sql, const QStringList& valores = {});

    bool existeClase(const QString& codigo) {
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM KALCIN WHERE CIN1COD = ?"), {codigo}) == 1;
    }
};

} // namespace dovra::test
