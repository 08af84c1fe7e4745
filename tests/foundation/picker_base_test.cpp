/*
 * Drives a picker of articles the way a user would and checks what it answers after it closes.
 * Each test builds the window through picker(), queues its actions in the responder and then calls
 * showModal, which runs them while the window is open. The answer is read afterwards from picked()
 * for a single choice or from pickedRows() for a multiple one. The articles come from the database
 * when the picker is built, so a test that wants an empty list deletes them first.
 */
#include "register_fixture.h"

#include <foundation/picker_base.h>
#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <support/controls.h>

#include <QAbstractItemView>
#include <QAction>
#include <QPushButton>
#include <QTest>

using namespace dovra;

namespace {

class PickerTest : public test::RegisterTest {
protected:
    void SetUp() override {
        test::RegisterTest::SetUp();
        // Added out of order on purpose: the picker's query sorts by code, so row 0 is A1, row 1
        // is B2 and row 2 is C3.
        addArticle(QStringLiteral("B2"), QStringLiteral("Tuerca"));
        addArticle(QStringLiteral("A1"), QStringLiteral("Tornillo"));
        addArticle(QStringLiteral("C3"), QStringLiteral("Arandela"));
    }

    // A picker of articles as a window would declare it; newCard, when given, saves an article and shows
    // it in the picker.
    std::unique_ptr<PickerBase>
    picker(bool multiple, bool withNew = false, bool grant = true,
           PickerSetup::WithoutRow withoutRow = PickerSetup::WithoutRow::Reported) {
        PickerSetup setup;
        setup.withoutRow = withoutRow;
        setup.name = QStringLiteral("ArticulosSel");
        setup.caption = QStringLiteral("Selección de artículo");
        setup.title = QStringLiteral("Listado de artículos");
        // Sizes are in twips, 1440 to the inch; at 96 dpi 15 twips make a pixel, so 8490 is 566
        // pixels.
        setup.widthTwips = 8490;
        setup.heightTwips = 5025;
        setup.listTwips = QRect(600, 840, 6135, 3735);
        // The field names must be those the query below selects. Column 0 is the code and column 1
        // the name, which is how the tests number them.
        setup.columns = {{QStringLiteral("Código"), QStringLiteral("ART1COD"), 1500},
                         {QStringLiteral("Nombre"), QStringLiteral("ARTCNOM"), 3000}};
        setup.multipleSelection = multiple;
        if (withNew) {
            // Nothing is written to the database: closing the card in whatever way hands the
            // picker a row AA, as if it had just been saved. The card is a child of the picker, so
            // the owner its handler refers to outlives it.
            setup.newCard = [this](QWidget& owner) {
                auto* card = new QDialog(&owner);
                card->setObjectName(QStringLiteral("FichaArticulo"));
                QObject::connect(card, &QDialog::finished, card, [this, &owner] {
                    static_cast<PickerBase&>(owner).Actualizar(
                        {QStringLiteral("AA"), {}, {QStringLiteral("AA"), QStringLiteral("Abrazadera")}},
                        false);
                });
                return card;
            };
            // The flag is captured by value because the picker asks for it after this function has
            // returned.
            setup.newGrant = [grant] { return grant; };
        }
        auto window = std::make_unique<PickerBase>(nullptr, std::move(setup));
        db::Recordset rows;
        EXPECT_TRUE(rows.open(session.cnnConexion,
                              QStringLiteral("SELECT ART1COD, ARTCNOM FROM ARTICULO ORDER BY ART1COD"))
                        .ok());
        EXPECT_TRUE(window->Cargar(rows, QStringLiteral("ART1COD"), {}).ok());
        return window;
    }

    static void pressInList(PickerBase& window, int key) {
        QAbstractItemView* view = window.lista().activeView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key(key));
    }
};

TEST_F(PickerTest, ACancelAnswersNothingAndAnAcceptanceTheRow) {
    auto window = picker(false);
    // Queued before showModal, which does not return until the window has closed. The cast is
    // unchecked, so this answer must meet the picker and no other window.
    responder.answer([](QDialog& shown) {
        auto& chooser = static_cast<PickerBase&>(shown);
        chooser.lista().select(1);
        pressInList(chooser, Qt::Key_Space);
    });
    showModal(*window);
    EXPECT_EQ(window->picked(), (PickedRow{QStringLiteral("B2"), QStringLiteral("Tuerca")}));

    // Shown again and cancelled: the earlier pick is not its answer.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    showModal(*window);
    EXPECT_FALSE(window->picked());
    EXPECT_TRUE(window->pickedRows().isEmpty());
}

TEST_F(PickerTest, AcceptingWithoutARowReportsIt) {
    run(QStringLiteral("DELETE FROM ARTICULO;"));
    auto window = picker(false);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    showModal(*window);
    // Window 0 is the picker and window 1 the message that came up over it.
    ASSERT_GE(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown().at(1).text(QStringLiteral("LabMensaje")),
              QStringLiteral("Error inesperado. Se ha producido un error al seleccionar el elemento."));
    EXPECT_FALSE(window->picked());
}

// Accepting with no row chosen, by each way of accepting, on a list with rows and on an empty one: what
// each picker's setup asks for, and never an answer.
TEST_F(PickerTest, AcceptingWithNoRowChosenDoesWhatThePickerSays) {
    using WithoutRow = PickerSetup::WithoutRow;
    // The three ways are the Aceptar button, the Space key in the list and the popup menu's item.
    enum class Way { Button, Space, PopupItem };
    // Reported and StaysOpen both leave the picker open; only the message tells them apart.
    enum class Outcome { Reported, Closes, StaysOpen };
    // The way of accepting matters on an empty list: under Closes the button closes the picker,
    // while Space and the popup item leave it open.
    const struct {
        WithoutRow withoutRow;
        bool empty;
        Way way;
        Outcome outcome;
    } cases[] = {
        {WithoutRow::Reported, false, Way::Button, Outcome::Reported},
        {WithoutRow::Reported, true, Way::Button, Outcome::Reported},
        {WithoutRow::ReportedUnlessEmpty, false, Way::Space, Outcome::Reported},
        {WithoutRow::ReportedUnlessEmpty, true, Way::Button, Outcome::StaysOpen},
        {WithoutRow::ClosesUnlessEmpty, false, Way::Button, Outcome::Closes},
        {WithoutRow::ClosesUnlessEmpty, false, Way::PopupItem, Outcome::Closes},
        {WithoutRow::ClosesUnlessEmpty, true, Way::Button, Outcome::StaysOpen},
        {WithoutRow::Closes, false, Way::Space, Outcome::Closes},
        {WithoutRow::Closes, true, Way::Button, Outcome::Closes},
        {WithoutRow::Closes, true, Way::Space, Outcome::StaysOpen},
        {WithoutRow::Closes, true, Way::PopupItem, Outcome::StaysOpen},
    };
    for (const auto& caso : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(caso.withoutRow)
                                        << (caso.empty ? ", empty" : ", rows") << ", way " << int(caso.way));
        if (caso.empty) {
            run(QStringLiteral("DELETE FROM ARTICULO;"));
        }
        auto window = picker(false, false, true, caso.withoutRow);
        // The responder keeps the messages of the earlier cases, so only those after this point
        // belong to the present one.
        const qsizetype before = responder.messages().size();
        bool openAfter = false;
        responder.answer([&caso, &openAfter](QDialog& shown) {
            auto& chooser = static_cast<PickerBase&>(shown);
            // A freshly loaded list has no current row, which is what every case relies on. A
            // failure here leaves only this lambda, not the test.
            ASSERT_EQ(chooser.lista().current(), -1);
            switch (caso.way) {
            case Way::Button:
                test::control<QPushButton>(&chooser, QStringLiteral("BotAceptar"))->click();
                break;
            case Way::Space:
                pressInList(chooser, Qt::Key_Space);
                break;
            case Way::PopupItem:
                chooser.findChild<QAction*>(QStringLiteral("mnuSeleccionar"))->trigger();
                break;
            }
            // Read inside the answer, because once showModal has returned the window is closed
            // whatever the outcome was.
            openAfter = chooser.isVisible();
        });
        showModal(*window);
        EXPECT_EQ(openAfter, caso.outcome != Outcome::Closes);
        QStringList told = responder.messages().mid(before);
        // Windows without a message leave empty entries, which are not reports.
        told.removeAll(QString());
        EXPECT_EQ(told, caso.outcome == Outcome::Reported
                            ? QStringList{QStringLiteral(
                                  "Error inesperado. Se ha producido un error al seleccionar el elemento.")}
                            : QStringList{});
        EXPECT_FALSE(window->picked());
        // Puts rows back for the cases that need a filled list; two are enough, since none of them
        // chooses a row.
        if (caso.empty) {
            addArticle(QStringLiteral("B2"), QStringLiteral("Tuerca"));
            addArticle(QStringLiteral("A1"), QStringLiteral("Tornillo"));
        }
    }
}

TEST_F(PickerTest, SeveralRowsAnswerTheirCodesInTheOrderShown) {
    auto window = picker(true);
    responder.answer([](QDialog& shown) {
        auto& chooser = static_cast<PickerBase&>(shown);
        // Sorting by name twice reverses the order to Tuerca, Tornillo, Arandela. Row 1 is then
        // Tornillo, so unselecting it leaves B2 before C3; one sort alone would have given C3
        // before B2.
        chooser.lista().sortByColumn(1);
        chooser.lista().sortByColumn(1);
        chooser.lista().selectAll();
        chooser.lista().setSelected(1, false);
        test::control<QPushButton>(&chooser, QStringLiteral("BotAceptar"))->click();
    });
    showModal(*window);
    EXPECT_EQ(window->pickedRows(), (QList<PickedRow>{{QStringLiteral("B2"), QStringLiteral("Tuerca")},
                                                      {QStringLiteral("C3"), QStringLiteral("Arandela")}}));
    EXPECT_FALSE(window->picked()) << "a multiple pick answers in its list";
}

// "Nuevo" shows the card modally; the record it saved is appended and selected, and is not picked by it.
TEST_F(PickerTest, NewRecordThroughAModalCard) {
    auto window = picker(false, true);
    responder.answer([this](QDialog& shown) {
        auto& chooser = static_cast<PickerBase&>(shown);
        // The card opens inside the key press below, so its answer must be queued before the key
        // is sent. The press returns once the card has closed, and the new row can be checked at
        // once.
        responder.answer(ScriptedResponder::closeBox());
        pressInList(chooser, Qt::Key_Insert);
        // By code AA would stand between A1 and B2; a new record goes to the end instead.
        EXPECT_EQ(chooser.lista().code(chooser.lista().count() - 1), QStringLiteral("AA"));
        EXPECT_EQ(chooser.lista().current(), chooser.lista().count() - 1);
        EXPECT_FALSE(chooser.picked());
        test::control<QPushButton>(&chooser, QStringLiteral("BotCancelar"))->click();
    });
    showModal(*window);
    ASSERT_GE(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown().at(1).window, QStringLiteral("FichaArticulo"));
    EXPECT_FALSE(window->picked());
}

TEST_F(PickerTest, WithoutTheGrantThereIsNoNewRecord) {
    auto window = picker(false, true, false);
    responder.answer([](QDialog& shown) {
        auto& chooser = static_cast<PickerBase&>(shown);
        EXPECT_TRUE(test::control<QPushButton>(&chooser, QStringLiteral("botNuevo"))->isHidden());
        // Hiding the button is not enough: the Insert key leads to the same card and must do
        // nothing either. Had it opened one, two windows would have been shown.
        pressInList(chooser, Qt::Key_Insert);
        test::control<QPushButton>(&chooser, QStringLiteral("BotCancelar"))->click();
    });
    showModal(*window);
    EXPECT_EQ(responder.shown().size(), 1u) << "no card was shown";
}

} // namespace
