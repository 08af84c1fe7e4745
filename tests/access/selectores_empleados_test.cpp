/*
 * Tests the two employee pickers, one answering a single employee and one answering several, over
 * a table cut down to seven employees of whom one has left. The fixture changes the table before a
 * picker is built, since the tests compare whole lists. A modal test first queues its answer with
 * the responder, then calls showModal, and reads picked() or pickedRows() once the window has
 * closed. The acceptance tests show one window several times, so that an answer surviving from an
 * earlier showing would be caught.
 */
#include <access/usuarios_sel.h>
#include <access/usuarios_sel_mul2.h>
#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <support/controls.h>
#include <support/session_fixture.h>

#include <QAbstractItemView>
#include <QAction>
#include <QPushButton>
#include <QTest>

using namespace dovra;

namespace {

// The sample company with a hired employee whose position is gone (listed last by code, third by name)
// and one without a position; rmartin has left.
class SelectoresEmpleadosTest : public test::SessionTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the statements below change rows of the sample
        // company it provides.
        test::SessionTest::SetUp();
        // The sample's other employees stay out of the lists these tests read whole.
        run(QStringLiteral("DELETE FROM ACCUSU WHERE USU1COD NOT IN ('admin', 'asanz', 'jlopez', 'mgarcia', "
                           "'poneil', 'rmartin')"));
        // Position 99 is one that cannot be found, while the 0 given to asanz below means no
        // position. Both employees must stay in the lists with a blank position, so a query that
        // dropped the rows without a match would fail here.
        run(QStringLiteral("INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, CAR2COD, PER2COD) "
                           "VALUES (?, ?, 'F', 99, 0)"),
            {QStringLiteral("zbaez"), QStringLiteral("Beatriz Báez Soler")});
        run(QStringLiteral("UPDATE ACCUSU SET CAR2COD = 0 WHERE USU1COD = ?"), {QStringLiteral("asanz")});
    }

    // Reads by position, so the result carries the order shown as well as the codes.
    static QStringList codes(const RegisterList& list) {
        QStringList shown;
        for (int position = 0; position < list.count(); ++position) {
            shown << list.code(position);
        }
        return shown;
    }

    static void press(PickerBase& window, QKeyCombination key) {
        QAbstractItemView* view = window.lista().activeView();
        view->setFocus();
        QTest::keyClick(view, key.key(), key.keyboardModifiers());
    }

    // Sets every row one way or the other: a row missing from chosen is unticked, so the selection
    // of an earlier showing cannot slip into the next acceptance. A chosen code that is not listed
    // is passed over silently.
    static void selectCodes(PickerBase& window, const QStringList& chosen) {
        RegisterList& list = window.lista();
        for (int position = 0; position < list.count(); ++position) {
            list.setSelected(position, chosen.contains(list.code(position)));
        }
    }
};

TEST_F(SelectoresEmpleadosTest, ListsTheActiveEmployeesWithTheirPositions) {
    UsuariosSel one(session, nullptr);
    UsuariosSelMul2 several(session, nullptr);
    // The lists are already filled on construction, without the windows being shown.
    EXPECT_EQ(codes(one.lista()),
              (QStringList{QStringLiteral("admin"), QStringLiteral("asanz"), QStringLiteral("jlopez"),
                           QStringLiteral("mgarcia"), QStringLiteral("poneil"), QStringLiteral("zbaez")}));
    EXPECT_EQ(codes(several.lista()),
              (QStringList{QStringLiteral("admin"), QStringLiteral("asanz"), QStringLiteral("zbaez"),
                           QStringLiteral("jlopez"), QStringLiteral("mgarcia"), QStringLiteral("poneil")}))
        << "by name";
    const RegisterList& list = several.lista();
    // Column 2 is the position's description. Rows are looked up by code because this list is in
    // name order.
    EXPECT_EQ(list.text(list.position(QStringLiteral("jlopez")), 2), QStringLiteral("Jefe de producción"));
    EXPECT_EQ(list.text(list.position(QStringLiteral("asanz")), 2), QString()) << "no position";
    EXPECT_EQ(list.text(list.position(QStringLiteral("zbaez")), 2), QString()) << "a position not found";
    EXPECT_TRUE(responder.shown().isEmpty()) << "no message";
}

// Only the picker of one employee makes new employees, and only for those who may change them.
TEST_F(SelectoresEmpleadosTest, NewEmployeeOnlyFromThePickerOfOneAndWithTheGrant) {
    struct Case {
        const char* user;
        bool offered;
    };
    for (const Case& c : {Case{"admin", true}, Case{"mgarcia", false}}) {
        SCOPED_TRACE(c.user);
        // The user changes before the pickers are built, so each pair is built for the user of its
        // case.
        session.strUsuario = QString::fromLatin1(c.user);
        UsuariosSel one(session, nullptr);
        UsuariosSelMul2 several(session, nullptr);
        // In the picker of several the button and the action do not exist at all; in the picker of
        // one they exist and are merely hidden from a user without the grant.
        EXPECT_EQ(several.findChild<QPushButton*>(QStringLiteral("botNuevo")), nullptr);
        EXPECT_EQ(several.findChild<QAction*>(QStringLiteral("mnuNuevo")), nullptr);
        // isVisibleTo asks whether the button would show if its window did; isVisible would be
        // false for a window not on screen. An action has no such dependence.
        EXPECT_EQ(test::control<QPushButton>(&one, QStringLiteral("botNuevo"))->isVisibleTo(&one), c.offered);
        EXPECT_EQ(test::control<QAction>(&one, QStringLiteral("mnuNuevo"))->isVisible(), c.offered);
        if (!c.offered) {
            // Hiding the button is not enough, as the key could still reach the command.
            press(one, QKeyCombination(Qt::Key_Insert));
            EXPECT_TRUE(responder.shown().isEmpty()) << "Insert opens no card";
        }
    }
}

TEST_F(SelectoresEmpleadosTest, OneEmployeeAnswersCodeAndNameAndACancelNothing) {
    UsuariosSel window(session, nullptr);
    // Queued before showModal, which returns only when the dialog has closed; Space then accepts
    // the selected row.
    responder.answer([](QDialog& shown) {
        auto& picker = static_cast<PickerBase&>(shown);
        picker.lista().select(picker.lista().position(QStringLiteral("jlopez")));
        press(picker, QKeyCombination(Qt::Key_Space));
    });
    showModal(window);
    EXPECT_EQ(window.picked(), (PickedRow{QStringLiteral("jlopez"), QStringLiteral("José López Martín")}));

    // The same window is cancelled after a successful pick, so jlopez must be forgotten.
    responder.answer(ScriptedResponder::press(Qt::Key_Escape));
    showModal(window);
    EXPECT_FALSE(window.picked());
}

// Each acceptance answers the rows ticked then, in the order shown, and nothing of an earlier one.
TEST_F(SelectoresEmpleadosTest, SeveralEmployeesAnswerEachAcceptanceAlone) {
    UsuariosSelMul2 window(session, nullptr);
    const auto accept = [](const QStringList& chosen) {
        // The list is captured by value: the temporary passed to accept is gone by the time
        // showModal runs the answer.
        return [chosen](QDialog& shown) {
            auto& picker = static_cast<PickerBase&>(shown);
            selectCodes(picker, chosen);
            test::control<QPushButton>(&picker, QStringLiteral("BotAceptar"))->click();
        };
    };
    // Chosen as poneil, zbaez but answered as zbaez, poneil, since Beatriz comes before Patricia
    // in the list.
    responder.answer(accept({QStringLiteral("poneil"), QStringLiteral("zbaez")}));
    showModal(window);
    EXPECT_EQ(window.pickedRows(),
              (QList<PickedRow>{{QStringLiteral("zbaez"), QStringLiteral("Beatriz Báez Soler")},
                                {QStringLiteral("poneil"), QStringLiteral("Patricia O'Neil Ruiz")}}));

    responder.answer(accept({QStringLiteral("admin")}));
    showModal(window);
    EXPECT_EQ(window.pickedRows(),
              (QList<PickedRow>{{QStringLiteral("admin"), QStringLiteral("Administrador del sistema")}}));

    // Every row with Ctrl+E, then none with "Invertir selección": an acceptance of nothing.
    responder.answer([](QDialog& shown) {
        auto& picker = static_cast<PickerBase&>(shown);
        press(picker, QKeyCombination(Qt::CTRL, Qt::Key_E));
        EXPECT_EQ(picker.lista().selectedCodes().size(), picker.lista().count());
        picker.findChild<QAction*>(QStringLiteral("mnuInvertir"))->trigger();
        test::control<QPushButton>(&picker, QStringLiteral("BotAceptar"))->click();
    });
    showModal(window);
    // The result tells this empty answer from a cancel, which would leave no rows either.
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.pickedRows().isEmpty());
}

} // namespace
