/*
 * Sets one customer card in this process against a worker process on the same database file, to
 * check who wins when both touch one customer or one new code. The worker starts with an order,
 * reports that it has read its data and then waits. The test acts, lets it go on, and compares the
 * messages of both sides with the stored columns. Which side reads before the other writes decides
 * the outcome, so the order of calls is the heart of each test.
 */
#include "clientes_fixture.h"

#include <customers/ficha_cliente.h>
#include <customers/mensajes_clientes.h>
#include <foundation/editing_controller.h>
#include <support/controls.h>
#include <support/workstations.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <optional>

using namespace dovra;
using namespace dovra::test;

namespace {

// This workstation's card against another workstation's, a process of its own on the same file.
class DosPuestos : public ClientesTest {
protected:
    // The card and the worker go before the base fixture, whose session and database they use. The
    // QPointer is null if no card was opened or it has already been deleted.
    void TearDown() override {
        if (ficha) {
            ficha->controlador().setTracking(false);
            ficha->close();
        }
        otro.reset();
        ClientesTest::TearDown();
    }

    // Waiting for "leido" guarantees that the worker holds its copy before the test changes
    // anything. A failed ASSERT here leaves only this helper, not the calling test.
    void abrirOtroPuesto(const QStringList& orden) {
        otro.emplace(QStringLiteral(CUSTOMERS_WORKER), QStringList{database.path()} + orden);
        ASSERT_EQ(otro->readLine(), "leido");
    }

    // Lets the other workstation go on; what it showed, up to its "fin".
    QStringList seguirOtroPuesto() {
        QStringList lineas = QString::fromUtf8(otro->answer("sigue")).split(QLatin1Char('\n'));
        lineas.removeAll(QStringLiteral("fin"));
        return lineas;
    }

    FichaCliente& abrir(const QString& codigo) {
        ficha = FichaCliente::Crear(session, nullptr, codigo, QStringLiteral("x"));
        EXPECT_NE(ficha, nullptr);
        ficha->show();
        QCoreApplication::processEvents();
        return *ficha;
    }
    // click() runs the save before returning, so messages and columns can be checked on the next
    // line.
    void grabar(const char* campo, const QString& valor) {
        control<QLineEdit>(ficha.data(), QLatin1String(campo))->setText(valor);
        control<QPushButton>(ficha.data(), QStringLiteral("BotGrabar"))->click();
    }

    QPointer<FichaCliente> ficha;
    std::optional<Workstation> otro;
};

TEST_F(DosPuestos, DosFichasDeUnClienteElSegundoEsAvisado) {
    abrirOtroPuesto(
        {QStringLiteral("ficha"), QStringLiteral("9"), QStringLiteral("txtTelefono"), QStringLiteral("000")});
    abrir(QStringLiteral("9"));
    grabar("txtNombre", QStringLiteral("Nombre de este puesto"));
    // This card saves first and quietly; the worker is then refused although it changed another
    // field, so the telephone never becomes 000.
    EXPECT_TRUE(mensajes().isEmpty());
    EXPECT_EQ(seguirOtroPuesto(), QStringList{kLockMessage});
    EXPECT_EQ(columna(QStringLiteral("9"), QStringLiteral("CLICNOM")).toString(),
              QStringLiteral("Nombre de este puesto"));
    EXPECT_EQ(columna(QStringLiteral("9"), QStringLiteral("CLICTEL")).toString(),
              QStringLiteral("961 230 450"));
}

TEST_F(DosPuestos, UnaFichaQueGrabaTrasUnaRetiradaEsAvisada) {
    // The card must read the customer before the worker retires it, or its copy would not be
    // stale.
    abrir(QStringLiteral("9"));
    abrirOtroPuesto({QStringLiteral("baja"), QStringLiteral("9")});
    EXPECT_EQ(seguirOtroPuesto(), QStringList{QStringLiteral("0")});
    grabar("txtNombre", QStringLiteral("Otro nombre"));
    EXPECT_EQ(mensajes(), QStringList{kLockMessage});
    EXPECT_EQ(columna(QStringLiteral("9"), QStringLiteral("CLIDBAJ")).toString(),
              QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(columna(QStringLiteral("9"), QStringLiteral("CLICNOM")).toString(),
              QStringLiteral("L'Horta Conservas, S.A."));
    EXPECT_EQ(control<QLineEdit>(ficha.data(), QStringLiteral("txtNombre"))->text(),
              QStringLiteral("Otro nombre"));
}

TEST_F(DosPuestos, DosFichasNuevasConUnCodigoElSegundoEscribeOtro) {
    abrirOtroPuesto(
        {QStringLiteral("ficha"), QString(), QStringLiteral("txtNombre"), QStringLiteral("Del otro puesto")});
    abrir(QString());
    control<QLineEdit>(ficha.data(), QStringLiteral("txtCodigo"))->setText(QStringLiteral("60"));
    grabar("txtNombre", QStringLiteral("De este puesto"));
    // Code 60 is stored by this card first, so the worker's save is the one refused and the row
    // keeps this card's name.
    EXPECT_TRUE(mensajes().isEmpty());
    EXPECT_EQ(seguirOtroPuesto(), QStringList{MensajesClientes::CodigoRepetido()});
    EXPECT_EQ(columna(QStringLiteral("60"), QStringLiteral("CLICNOM")).toString(),
              QStringLiteral("De este puesto"));
}

} // namespace
