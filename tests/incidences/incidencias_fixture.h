#pragma once

#include <foundation/register_list.h>
#include <incidences/funcionalidades_incidences.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>

#include <QStringList>

namespace dovra::test {

// A session on the sample company, logged in as its administrator, with the connection pool the
// incidence-register windows take their connections from.
class IncidenciasTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window of a functionality through the dispatcher's registry.
    void lanzar(const char* codigo);
    // The user "jlopez", who may only look.
    void soloLectura() { session.strUsuario = QStringLiteral("jlopez"); }

    // An incidence of the class, committed.
    void incidenciaDeClase(int numero, const QString& clase);

    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }
    bool existeClase(const QString& codigo) {
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM KALCIN WHERE CIN1COD = ?"), {codigo}) == 1;
    }

    static QStringList textos(const RegisterList& lista, int columna = 0);
    // The messages the scripted user was shown, in order.
    QStringList mensajes() const;
};

} // namespace dovra::test
