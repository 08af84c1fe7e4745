/*
 * Checks the recipient picker against a fixed set of users and grants: whom it lists, what it
 * answers for the different ways of closing, and how its commands change the ticks. SetUp()
 * arranges the tables before a window is built, since the list is loaded by the constructor. Tests
 * of the answer queue an action on the responder, run showModal(), which returns once that action
 * has closed the dialog, and then read destinatarios(). There an empty optional means that nothing
 * was accepted, while an empty list means an acceptance with no row ticked. The remaining tests
 * work on the window without a modal loop and read the ticks back from its list.
 */
#include <access/usuarios_sel_mul.h>
#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <support/ayuda_registrada.h>
#include <support/controls.h>
#include <support/session_fixture.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace dovra;

namespace {

using Respuesta = std::optional<QList<Destinatario>>;

// The key is the user code behind a "C", so "admin" becomes "Cadmin", the form that
// MarcarDestinatario() takes too. Names go through UTF-8 to keep the accents of "José López
// Martín".
Destinatario destinatario(const char* codigo, const char* nombre) {
    return {QStringLiteral("C") + QString::fromUtf8(codigo), QString::fromUtf8(nombre),
            QStringLiteral("ICONO")};
}

// The sample company, logged in as mgarcia, with messaging grants: profile 1 (admin) holds MEN_REC,
// profile 2 (mgarcia) MEN_NUE and profile 3 (jlopez, the retired rmartin) MEN_ENV. cdiaz is an
// application user of profile 3 without a name; bruiz one of profile 94, which holds no messaging grant;
// asanz holds profile 3 without being an application user.
class DestinatariosTest : public test::SessionTest {
protected:
    void SetUp() override {
        test::SessionTest::SetUp();
        // The sample's own messaging grants go first, so that the rows inserted next decide alone
        // who may use the mail. Profile 94 gets INC_REC to show that a grant of another kind does
        // not count.
        run(QStringLiteral("DELETE FROM ACCPYF WHERE FUN3COD LIKE 'MEN%'"));
        run(QStringLiteral(
            "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (1, 'MEN_REC', 'T', 0), "
            "(2, 'MEN_NUE', 'T', 0), (3, 'MEN_ENV', 'F', 0), (94, 'INC_REC', 'T', 0)"));
        run(QStringLiteral("INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (94, 'Visitante')"));
        run(QStringLiteral("INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, CAR2COD, PER2COD) VALUES "
                           "('cdiaz', NULL, 'T', 4, 3), ('bruiz', 'Berta Ruiz Gil', 'T', 4, 94)"));
        // USUBUSU is left as it was: with a profile that does hold a messaging grant, the missing
        // user box is what keeps asanz out of the list.
        run(QStringLiteral("UPDATE ACCUSU SET PER2COD = 3 WHERE USU1COD = 'asanz'"));
    }

    // Codes come in row order, so comparing them with a literal list checks the sorting as well as
    // the contents.
    static QStringList codes(const RegisterList& list) {
        QStringList shown;
        for (int position = 0; position < list.count(); ++position) {
            shown << list.code(position);
        }
        return shown;
    }

    static QStringList ticked(const RegisterList& list) { return list.checkedCodes(); }

    // Finds the row by its code and not by a fixed place, so it works whatever the current sort
    // order.
    static void tick(UsuariosSelMul& picker, const char* codigo, bool marcado = true) {
        RegisterList& list = picker.lista();
        list.setChecked(list.position(QString::fromUtf8(codigo)), marcado);
    }

    static QAction* item(UsuariosSelMul& picker, const char* name) {
        return picker.findChild<QAction*>(QString::fromUtf8(name));
    }

    static void doubleClick(UsuariosSelMul& picker, int position) {
        QAbstractItemView* view = picker.lista().activeView();
        // visualRect() gives viewport coordinates and the view takes its mouse events there, so
        // both events are sent to the viewport.
        const QPoint at = view->visualRect(view->model()->index(position, 1)).center();
        // The plain click selects the row, as the first press of a real double click does. The
        // double click then inverts the mark of the selected row.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
};

// One messaging grant of whichever kind is enough: admin comes in through MEN_REC, cdiaz and
// jlopez through MEN_ENV, although theirs has PYFBESC 'F'.
TEST_F(DestinatariosTest, ListsTheOtherActiveUsersWhoMayUseTheMail) {
    UsuariosSelMul window(session, nullptr);
    const RegisterList& list = window.lista();
    EXPECT_EQ(codes(list),
              (QStringList{QStringLiteral("admin"), QStringLiteral("cdiaz"), QStringLiteral("jlopez")}))
        << "not himself, nor the retired, nor employees without the user box, nor a profile without the mail";
    // The NULL name of cdiaz neither drops the row nor raises a message; it reads as an empty
    // text.
    EXPECT_EQ(list.text(list.position(QStringLiteral("cdiaz")), 1), QString());
    EXPECT_EQ(list.text(list.position(QStringLiteral("jlopez")), 1), QStringLiteral("José López Martín"));
    EXPECT_TRUE(ticked(list).isEmpty());
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_FALSE(window.destinatarios()) << "nothing before an acceptance";
    const auto icono = list.activeView()->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    EXPECT_EQ(icono.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)})) << "its own pictures";
}

TEST_F(DestinatariosTest, AnUnreadableTableIsReportedAndTheListStaysEmpty) {
    // The table has to go before the window is built: the constructor reads it, and the error is
    // reported without the window ever being shown.
    run(QStringLiteral("DROP TABLE ACCPYF"));
    UsuariosSelMul window(session, nullptr);
    EXPECT_EQ(window.lista().count(), 0);
    // Fatal, because last() below needs a dialog to look at.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.last()
                    .text(QStringLiteral("LabMensaje"))
                    .startsWith(QStringLiteral(
                        "Error de base de datos. Se ha producido un error al intentar acceder a la tabla.")));
}

// What each way of closing answers, after the caller ticked the recipients it holds: those the list does
// not hold (himself, a retired user, an unknown code, a key of another kind) are passed over.
TEST_F(DestinatariosTest, AnswersFollowTheWayTheWindowCloses) {
    // The action runs while the dialog is open and has to end up closing it; expected is compared
    // once showModal() has returned.
    struct Case {
        const char* name;
        std::function<void(UsuariosSelMul&)> action;
        Respuesta expected;
    };
    // Returns an action and does not press anything yet, so it can stand in the table directly or
    // be called inside a longer action, as press("BotAceptar")(picker) does.
    const auto press = [](const char* button) {
        return [button](UsuariosSelMul& picker) {
            test::control<QPushButton>(&picker, QString::fromUtf8(button))->click();
        };
    };
    const QList<Case> cases = {
        {"accept what the caller ticked", press("BotAceptar"),
         QList{destinatario("admin", "Administrador del sistema")}},
        {"accept with Enter", [](UsuariosSelMul& picker) { QTest::keyClick(&picker, Qt::Key_Return); },
         QList{destinatario("admin", "Administrador del sistema")}},
        {"accept nothing ticked",
         [press](UsuariosSelMul& picker) {
             // Takes away the tick that the loop below gives admin. The expected value is an empty
             // list and not std::nullopt, because the window was accepted.
             tick(picker, "admin", false);
             press("BotAceptar")(picker);
         },
         QList<Destinatario>{}},
        {"sorted by name, the other way",
         [press](UsuariosSelMul& picker) {
             // The first call sorts by name and the second reverses it, which puts "José",
             // "Administrador" and the empty name in that order. Admin was ticked first and still
             // comes second in the answer, so the answer follows the rows and not the order of
             // ticking.
             picker.lista().sortByColumn(1);
             picker.lista().sortByColumn(1);
             tick(picker, "cdiaz");
             tick(picker, "jlopez");
             press("BotAceptar")(picker);
         },
         QList{destinatario("jlopez", "José López Martín"),
               destinatario("admin", "Administrador del sistema"), destinatario("cdiaz", "")}},
        {"cancel", press("BotCancelar"), std::nullopt},
        {"Esc", [](UsuariosSelMul& picker) { QTest::keyClick(&picker, Qt::Key_Escape); }, std::nullopt},
        {"close box", [](UsuariosSelMul& picker) { picker.close(); }, std::nullopt},
    };
    for (const Case& tested : cases) {
        // A new window per case, so that neither ticks nor an earlier answer carry over.
        UsuariosSelMul window(session, nullptr);
        for (const char* clave : {"Cadmin", "Cmgarcia", "Crmartin", "Cnadie", "G4"}) {
            window.MarcarDestinatario(QString::fromUtf8(clave));
        }
        EXPECT_EQ(ticked(window.lista()), QStringList{QStringLiteral("admin")}) << tested.name;
        // Queued before showModal(), which does not return until the dialog closes. The cast holds
        // because the dialog shown is the window built above, and the captured case outlives the
        // call.
        responder.answer([&tested](QDialog& shown) { tested.action(static_cast<UsuariosSelMul&>(shown)); });
        showModal(window);
        EXPECT_EQ(window.destinatarios(), tested.expected) << tested.name;
    }
}

// Each acceptance answers the rows ticked then, never those of an earlier one; a cancel after an
// acceptance answers nothing.
TEST_F(DestinatariosTest, EveryAcceptanceStartsFromNothing) {
    // One window is shown three times, and its ticks survive from one showing to the next. The
    // second showing just unticks admin, and jlopez, ticked in the first, is still there to be
    // answered.
    UsuariosSelMul window(session, nullptr);
    responder.answer([](QDialog& shown) {
        auto& picker = static_cast<UsuariosSelMul&>(shown);
        tick(picker, "admin");
        tick(picker, "jlopez");
        test::control<QPushButton>(&picker, QStringLiteral("BotAceptar"))->click();
    });
    showModal(window);
    ASSERT_TRUE(window.destinatarios());
    EXPECT_EQ(window.destinatarios()->size(), 2);

    responder.answer([](QDialog& shown) {
        auto& picker = static_cast<UsuariosSelMul&>(shown);
        tick(picker, "admin", false);
        test::control<QPushButton>(&picker, QStringLiteral("BotAceptar"))->click();
    });
    showModal(window);
    EXPECT_EQ(window.destinatarios(), Respuesta(QList{destinatario("jlopez", "José López Martín")}));

    // After two acceptances the Esc must clear the stored answer; otherwise the jlopez of the
    // second would still be returned.
    responder.answer(ScriptedResponder::press(Qt::Key_Escape));
    showModal(window);
    EXPECT_FALSE(window.destinatarios());
}

// "Seleccionar todo" and the box under the list are one command whose state alternates, whatever the
// rows' own marks: the box and the item's mark follow it.
TEST_F(DestinatariosTest, CheckAllAlternatesWhateverTheRowsHold) {
    UsuariosSelMul window(session, nullptr);
    window.show();
    RegisterList& list = window.lista();
    auto* box = test::control<QCheckBox>(&window, QStringLiteral("chkTodos"));
    QAction* todo = item(window, "mnuTodo");

    todo->trigger();
    EXPECT_EQ(ticked(list), codes(list));
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(todo->isChecked());

    // Leaves a mixed list with the command still on. The next use goes by the command's state, so
    // it unticks the rows instead of completing them.
    tick(window, "cdiaz", false);
    box->click();
    EXPECT_TRUE(ticked(list).isEmpty()) << "the second use unticks every row";
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(todo->isChecked());

    // The reverse case: the three rows are ticked by hand while the command is off. The next use
    // turns it on and the rows stay ticked; the use after that clears them.
    for (const char* codigo : {"admin", "cdiaz", "jlopez"}) {
        tick(window, codigo);
    }
    box->click();
    EXPECT_EQ(ticked(list), codes(list)) << "ticked by hand, the next use still ticks every row";
    EXPECT_TRUE(box->isChecked());
    todo->trigger();
    EXPECT_TRUE(ticked(list).isEmpty());
    EXPECT_FALSE(box->isChecked());
}

// The popup's default item and a double click invert the selected row's mark; a double click without a
// click on a row, Ctrl+E and an empty list do nothing.
TEST_F(DestinatariosTest, SeleccionarAndTheDoubleClickInvertTheSelectedRow) {
    UsuariosSelMul window(session, nullptr);
    window.show();
    RegisterList& list = window.lista();
    QMenu* popup = window.findChild<QMenu*>(QStringLiteral("mnuEdicion"));
    // Fatal, since the name of the default item is read through this pointer.
    ASSERT_NE(popup->defaultAction(), nullptr);
    EXPECT_EQ(popup->defaultAction()->objectName(), QStringLiteral("mnuSeleccionar"));
    QStringList items;
    for (QAction* entry : popup->actions()) {
        items << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    }
    EXPECT_EQ(items, (QStringList{QStringLiteral("Seleccionar"), QStringLiteral("Seleccionar todo"),
                                  QStringLiteral("-"), QStringLiteral("Ver"), QStringLiteral("Alinear")}));

    QWidget* viewport = list.activeView()->viewport();
    // A point just above the bottom edge, below the few rows, so the double click lands on no row
    // and there is no selection to invert.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
    EXPECT_TRUE(ticked(list).isEmpty());

    item(window, "mnuSeleccionar")->trigger();
    EXPECT_TRUE(ticked(list).isEmpty()) << "no row selected";
    list.select(list.position(QStringLiteral("jlopez")));
    item(window, "mnuSeleccionar")->trigger();
    EXPECT_EQ(ticked(list), QStringList{QStringLiteral("jlopez")});

    // Admin's mark is inverted once per double click and jlopez's is left alone: first both are
    // ticked, then jlopez by itself again.
    doubleClick(window, list.position(QStringLiteral("admin")));
    EXPECT_EQ(ticked(list), (QStringList{QStringLiteral("admin"), QStringLiteral("jlopez")}));
    doubleClick(window, list.position(QStringLiteral("admin")));
    EXPECT_EQ(ticked(list), QStringList{QStringLiteral("jlopez")});

    list.activeView()->setFocus();
    list.select(list.position(QStringLiteral("cdiaz")));
    QTest::keyClick(list.activeView(), Qt::Key_Space);
    EXPECT_EQ(ticked(list), (QStringList{QStringLiteral("cdiaz"), QStringLiteral("jlopez")}))
        << "Space ticks the row's box";
    // The second Space takes the tick off cdiaz, which stays the selected row. Had Ctrl+E inverted
    // the selection, cdiaz would reappear among the ticked codes.
    QTest::keyClick(list.activeView(), Qt::Key_Space);
    QTest::keyClick(list.activeView(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ticked(list), QStringList{QStringLiteral("jlopez")}) << "Ctrl+E is no command here";
    // Rejected is also the result of a dialog that has not been finished, so this shows that no
    // double click or key above accepted it.
    EXPECT_EQ(window.result(), QDialog::Rejected) << "none of these accepts";
}

TEST_F(DestinatariosTest, HelpOpensTheMessagesPage) {
    // Set up before the key press, so that it is there to record the help key asked for.
    test::AyudaRegistrada ayuda;
    UsuariosSelMul window(session, nullptr);
    window.show();
    // The key goes to the list's view and not to the window, so help is shown to work while the
    // list has the focus.
    QTest::keyClick(window.lista().activeView(), Qt::Key_F1);
    EXPECT_EQ(ayuda.claves, QStringList{QStringLiteral("MEN_ENV")});
}

} // namespace
