/*
 * Tests the modal customer picker, both on its own and together with the new-customer card it can
 * open. Tests that only look at the list build a picker and read it without showing it. Tests that
 * make a choice queue actions in the responder first and then call elegir, because the modal show
 * comes back only once an action has closed the picker. The sample company supplies customers 1,
 * 2, 9 and 10, of which 10 is retired.
 */
#include "clientes_fixture.h"

#include <customers/clientes_sel.h>
#include <customers/ficha_cliente.h>
#include <foundation/general.h>
#include <foundation/prompts.h>
#include <support/controls.h>

#include <QLineEdit>
#include <QPushButton>

using namespace dovra;
using namespace dovra::test;

namespace {

class SelectorDeClientes : public ClientesTest {
protected:
    // Shows the picker modally; the responder's queued actions answer it.
    std::optional<PickedRow> elegir(bool soloActivos) {
        // The picker lives only for this call, so the chosen row is returned by value.
        ClientesSel selector(session, nullptr, soloActivos);
        showModal(selector);
        return selector.picked();
    }

    // The cast is unchecked, so an action made here must be queued at the place where the picker,
    // and not the card, is the dialog being answered.
    static ScriptedResponder::Action enSelector(const std::function<void(ClientesSel&)>& accion) {
        // The action is captured by copy because it runs later, after this function has returned.
        return [accion](QDialog& dialogo) { accion(static_cast<ClientesSel&>(dialogo)); };
    }
};

TEST_F(SelectorDeClientes, TodosOSoloLosActivos) {
    struct Caso {
        bool soloActivos;
        QStringList codigos;
    };
    for (const Caso& caso : {Caso{false, {"1", "2", "9", "10"}}, Caso{true, {"1", "2", "9"}}}) {
        SCOPED_TRACE(caso.soloActivos);
        ClientesSel selector(session, nullptr, caso.soloActivos);
        EXPECT_EQ(selector.windowTitle(), QStringLiteral("Selección de cliente"));
        EXPECT_EQ(codigos(selector.lista()), caso.codigos);
        EXPECT_EQ(selector.lista().selectedCodes(), QStringList{"1"});
    }
    ClientesSel todos(session, nullptr, false);
    EXPECT_EQ(imagen(todos.lista(), QStringLiteral("10")), QStringLiteral("BAJA"));
    // Column 4 of the picker holds the registration date, which the register shows in column 15.
    EXPECT_EQ(todos.lista().text(todos.lista().position(QStringLiteral("2")), 4),
              General::shortDateText(QDate(2020, 6, 15)));
}

TEST_F(SelectorDeClientes, AceptarDaElCodigoYElNombre) {
    responder.answer(enSelector([](ClientesSel& selector) {
        selector.lista().select(selector.lista().position(QStringLiteral("9")));
        control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
    }));
    const std::optional<PickedRow> elegido = elegir(false);
    ASSERT_TRUE(elegido.has_value());
    EXPECT_EQ(*elegido, (PickedRow{QStringLiteral("9"), QStringLiteral("L'Horta Conservas, S.A.")}));

    responder.answer(ScriptedResponder::press(Qt::Key_Escape));
    EXPECT_FALSE(elegir(false).has_value());
}

TEST_F(SelectorDeClientes, AceptarUnaListaVaciaNoHaceNada) {
    vaciar();
    responder.answer(enSelector([](ClientesSel& selector) {
        control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
        EXPECT_TRUE(selector.isVisible()) << "the picker stays open";
        // Accepting has left the picker open, so the action has to close it itself or elegir would
        // not come back.
        selector.reject();
    }));
    EXPECT_FALSE(elegir(false).has_value());
    // The single dialog counted is the picker itself.
    EXPECT_EQ(responder.shown().size(), 1) << "no message over the picker";
}

TEST_F(SelectorDeClientes, UnClienteNuevoPorElCaminoSoloSeEligeAlAceptar) {
    for (const bool aceptar : {false, true}) {
        SCOPED_TRACE(aceptar);
        // Both passes write to the same table, so each needs its own code.
        const QString codigo = aceptar ? QStringLiteral("21") : QStringLiteral("20");
        // This action answers the picker. Its click on botNuevo opens the card, which takes the
        // next queued action and closes before the click returns, so the picker's action must be
        // queued first.
        responder.answer(enSelector([aceptar, codigo](ClientesSel& selector) {
            control<QPushButton>(&selector, QStringLiteral("botNuevo"))->click();
            // The card has saved: the new customer is in the list and selected, not yet chosen.
            EXPECT_EQ(selector.lista().selectedCodes(), QStringList{codigo});
            control<QPushButton>(&selector,
                                 aceptar ? QStringLiteral("BotAceptar") : QStringLiteral("BotCancelar"))
                ->click();
        }));
        responder.answer([codigo](QDialog& ficha) {
            EXPECT_EQ(ficha.windowTitle(), QStringLiteral("Cliente - Nuevo"));
            control<QLineEdit>(&ficha, QStringLiteral("txtCodigo"))->setText(codigo);
            control<QLineEdit>(&ficha, QStringLiteral("txtNombre"))
                ->setText(QStringLiteral("Nuevo ") + codigo);
            control<QPushButton>(&ficha, QStringLiteral("BotAceptar"))->click();
        });
        const std::optional<PickedRow> elegido = elegir(true);
        // The card saves on its own, so the customer exists even when the picker is then
        // cancelled.
        EXPECT_TRUE(existe(codigo));
        EXPECT_EQ(elegido.has_value(), aceptar);
        if (elegido) {
            EXPECT_EQ(*elegido, (PickedRow{codigo, QStringLiteral("Nuevo ") + codigo}));
        }
        EXPECT_EQ(responder.leftOpen(), 0);
    }
}

TEST_F(SelectorDeClientes, ActualizarSigueLaFechaDeBaja) {
    ClientesSel activos(session, nullptr, true);
    ClienteFila cliente;
    cliente.CLI1COD = QStringLiteral("2");
    cliente.CLICNOM = QStringLiteral("Talleres");
    // A retirement dated today already counts as retired.
    cliente.CLIDBAJ = QDate::currentDate();
    activos.Actualizar(cliente, false);
    EXPECT_EQ(activos.lista().position(QStringLiteral("2")), -1)
        << "a retired customer leaves active choices";

    ClientesSel todos(session, nullptr, false);
    todos.Actualizar(cliente, false);
    EXPECT_EQ(imagen(todos.lista(), QStringLiteral("2")), QStringLiteral("BAJA"));
    EXPECT_EQ(todos.lista().position(QStringLiteral("2")), 1) << "keeps its place";

    cliente.CLI1COD = QStringLiteral("5");
    cliente.CLIDBAJ = {};
    todos.Actualizar(cliente, false);
    // A code without a row is added at the end and selected, although 5 would sort between 2 and
    // 9.
    EXPECT_EQ(codigos(todos.lista()).last(), QStringLiteral("5"));
    EXPECT_EQ(todos.lista().selectedCodes(), QStringList{"5"});
}

TEST_F(SelectorDeClientes, SinEscrituraNoHayNuevo) {
    soloLectura();
    ClientesSel selector(session, nullptr, false);
    // The picker is never shown, so isVisible would be false for any button; isHidden tells
    // whether this one was hidden on purpose.
    EXPECT_EQ(control<QPushButton>(&selector, QStringLiteral("botNuevo"))->isHidden(), true);
}

} // namespace
