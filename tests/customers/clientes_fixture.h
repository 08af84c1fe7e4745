#pragma once

#include <customers/cliente_fila.h>
#include <customers/clientes.h>
#include <foundation/register_list.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>
#include <support/spanish_locale.h>

#include <QTest>

namespace dovra::test {

// What a save refused for a row changed elsewhere shows.
inline const QString kLockMessage = QStringLiteral(
    "Error de bloqueo. El registro que se intenta modificar está siendo modificado por otro usuario. "
    "Inténtelo más tarde.");

// A session on the sample company with its pool started, logged in as the quality responsible mgarcia,
// whose profile may change customers.
class ClientesTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        clearSampleIncidences();
        session.pool.IniciarPoolConexiones(database.options());
    }
    void TearDown() override {
        if (Clientes* abierto = Clientes::cargado()) {
            abierto->close();
        }
        flushDeferredDeletes();
    }

    // The register, as the dispatcher opens it.
    Clientes& abrirRegistro() {
        Clientes::Mostrar(session);
        Clientes* registro = Clientes::cargado();
        EXPECT_NE(registro, nullptr);
        return *registro;
    }

    SpanishLocale espanol_;

    // Logs in as jlopez, whose profile may only look at customers.
    void soloLectura() { session.strUsuario = QStringLiteral("jlopez"); }

    // A customer with the columns the lists show.
    void anadir(const QString& codigo, const QString& nombre, const QVariant& alta = {},
                const QVariant& baja = {}, const QString& principal = {}) {
        run(QStringLiteral(
                "INSERT INTO KALCLI (CLI1COD, CLICNOM, CLIDALT, CLIDBAJ, CLI2COD) VALUES (?, ?, ?, ?, ?)"),
            {codigo, nombre, alta, baja, principal});
    }
    void vaciar() { run(QStringLiteral("DELETE FROM KALCLI")); }

    QVariant columna(const QString& codigo, const QString& nombre) {
        return valueOf(QStringLiteral("SELECT %1 FROM KALCLI WHERE CLI1COD = ?").arg(nombre), {codigo});
    }
    bool existe(const QString& codigo) {
        return valueOf(QStringLiteral("SELECT COUNT(*) FROM KALCLI WHERE CLI1COD = ?"), {codigo}).toInt() ==
               1;
    }

    // The messages the windows showed, in order.
    QStringList mensajes() const { return responder.messages(); }

    static QStringList codigos(const RegisterList& lista) {
        QStringList mostrados;
        for (int at = 0; at < lista.count(); ++at) {
            mostrados << lista.code(at);
        }
        return mostrados;
    }
    static QString imagen(RegisterList& lista, const QString& codigo) {
        return lista.model().row(lista.model().rowOfCode(codigo)).image;
    }
};

} // namespace dovra::test
