#pragma once

#include <reports_environment.h>

#include <support/deferred_deletes.h>
#include <support/session_fixture.h>

#include <QAbstractButton>
#include <functional>

namespace dovra::test {

// A session for the windows that print and export: on the sample company as mgarcia, with the connection
// pool started, in the surroundings ReportsEnvironment gives. A test adds its own rows in SetUp after this
// one's.
class SesionInformesTest : public SessionTest, protected ReportsEnvironment {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.pool.IniciarPoolConexiones(database.options());
    }
    void TearDown() override { flushDeferredDeletes(); }

    // Prints through the printer choice, by the button or by what `pulsar` does, and reads the document
    // back.
    QList<PaginaPdf> imprimir(QAbstractButton* boton) {
        return ReportsEnvironment::imprimir(responder, [boton] { boton->click(); });
    }
    QList<PaginaPdf> imprimir(const std::function<void()>& pulsar) {
        return ReportsEnvironment::imprimir(responder, pulsar);
    }
};

} // namespace dovra::test
