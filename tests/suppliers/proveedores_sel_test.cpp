/*
 * Tests the dialog in which a user picks one supplier. Each answer is queued in the responder
 * before showModal, which then runs it on the dialog that opens; afterwards picked() holds the
 * chosen code and name, or nothing. Where one dialog opens another, the answers are queued in the
 * order of opening.
 */
#include "proveedores_fixture.h"

#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <suppliers/proveedores_sel.h>
#include <support/controls.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

using SelectorProveedores = ProveedoresTest;

// The same selector is shown twice, so the cancelled second showing also proves that the first
// pick is not kept.
TEST_F(SelectorProveedores, ListsActiveSuppliersAndAnswersTheChosenOne) {
    ProveedoresSel selector(session, nullptr);
    EXPECT_EQ(codigos(selector.lista()), (QStringList{QStringLiteral("1"), QStringLiteral("2"),
                                                      QStringLiteral("3"), QStringLiteral("10")}))
        << "4 has left";
    responder.answer([](QDialog& dialogo) {
        auto& picker = static_cast<ProveedoresSel&>(dialogo);
        picker.lista().select(picker.lista().position(QStringLiteral("3")));
        control<QPushButton>(&dialogo, QStringLiteral("BotAceptar"))->click();
    });
    showModal(selector);
    ASSERT_TRUE(selector.picked().has_value());
    EXPECT_EQ(*selector.picked(),
              (PickedRow{QStringLiteral("3"), QStringLiteral("O'Brien Components Ltd.")}));

    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    showModal(selector);
    EXPECT_FALSE(selector.picked().has_value()) << "cancelling answers nothing";
}

// Aceptar with no row chosen closes the picker answering nothing, without a message; on an empty list it
// does nothing and the picker stays open.
TEST_F(SelectorProveedores, AcceptingWithNoRowChosenClosesWithoutAnAnswer) {
    // The empty case must come last: its update retires the whole sample for the rest of the test.
    for (const bool vacia : {false, true}) {
        SCOPED_TRACE(vacia ? "empty list" : "no row selected");
        if (vacia) {
            run(QStringLiteral("UPDATE KALPRO SET PRODBAJ = '2020-01-01'"));
        }
        ProveedoresSel selector(session, nullptr);
        bool abierto = false;
        responder.answer([&abierto](QDialog& dialogo) {
            RegisterList& lista = static_cast<ProveedoresSel&>(dialogo).lista();
            // Clears whatever selection the picker opened with; on the empty list the loop makes
            // no pass.
            for (int fila = 0; fila < lista.count(); ++fila) {
                lista.setSelected(fila, false);
            }
            control<QPushButton>(&dialogo, QStringLiteral("BotAceptar"))->click();
            // Read inside the answer, right after the click, because once showModal returns the
            // picker is closed in both cases.
            abierto = dialogo.isVisible();
        });
        const qsizetype antes = responder.shown().size();
        showModal(selector);
        EXPECT_EQ(abierto, vacia);
        EXPECT_FALSE(selector.picked().has_value());
        // The one dialog added is the picker itself, so a message box would make it two.
        EXPECT_EQ(responder.shown().size(), antes + 1) << "no message over the picker";
    }
}

// "Nuevo" opens a card over the picker; the supplier it saves is listed, selected, and can be accepted.
TEST_F(SelectorProveedores, ANewSupplierMadeInItsCardCanBePicked) {
    ProveedoresSel selector(session, nullptr);
    // The click on botNuevo returns only when the card, handled by the next answer, has closed. By
    // then the new row is selected, and BotAceptar takes it.
    responder.answer([](QDialog& dialogo) {
        control<QPushButton>(&dialogo, QStringLiteral("botNuevo"))->click();
        control<QPushButton>(&dialogo, QStringLiteral("BotAceptar"))->click();
    });
    responder.answer([](QDialog& ficha) {
        control<QLineEdit>(&ficha, QStringLiteral("txtNombre"))->setText(QStringLiteral("Recién llegado"));
        control<QPushButton>(&ficha, QStringLiteral("BotAceptar"))->click();
    });
    showModal(selector);
    ASSERT_TRUE(selector.picked().has_value());
    // The sample's highest code is 10, so the card gives the new supplier 11.
    EXPECT_EQ(*selector.picked(), (PickedRow{QStringLiteral("11"), QStringLiteral("Recién llegado")}));
}

TEST_F(SelectorProveedores, WithoutWriteAccessThereIsNoNuevo) {
    session.strUsuario = QStringLiteral("jlopez");
    ProveedoresSel selector(session, nullptr);
    // A child of a hidden window never counts as visible, so without show() the check below would
    // pass for any user.
    selector.show();
    EXPECT_FALSE(control<QPushButton>(&selector, QStringLiteral("botNuevo"))->isVisible());
}

} // namespace
