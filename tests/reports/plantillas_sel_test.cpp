/*
 * Exercises the dialog in which the user picks one export template. It is opened for a template
 * type and an export point, fills its list from the database, and answers with the chosen
 * template's number, or with nothing when cancelled. The tests drive it through its buttons, keys
 * and mouse events and then read chosen(). Data changes come before opening, since the list is
 * filled from what is stored then.
 */
#include "plantilla_fixture.h"
#include <foundation/register_list.h>
#include <reports/plantillas_sel.h>
#include <support/controls.h>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace dovra;
using namespace dovra::reports;

namespace {

class Selector : public test::PlantillasTest {
protected:
    // The base has to come first, as it prepares the session and database the templates go into.
    // Point 9 gets two Excel templates and one Word, and point 4 one more Excel, so a filter that
    // ignored type or point would show too many rows.
    void SetUp() override {
        test::PlantillasTest::SetUp();
        anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("x"));
        anadirPlantilla(512, 9, QStringLiteral("Clientes"), QStringLiteral("E"), QByteArrayLiteral("x"));
        anadirPlantilla(513, 9, QStringLiteral("Carta"), QStringLiteral("W"), QByteArrayLiteral("x"));
        anadirPlantilla(514, 4, QStringLiteral("No conformidades"), QStringLiteral("E"),
                        QByteArrayLiteral("x"));
    }

    // No parent is given, so the returned pointer alone owns the dialog and closes it at the end
    // of the test.
    std::unique_ptr<PlantillasSel> abrir(const char* tipo, qint32 punto) {
        return std::make_unique<PlantillasSel>(session, nullptr, QString::fromLatin1(tipo), punto);
    }
};

TEST_F(Selector, ListsTheTemplatesOfOneTypeAndPoint) {
    auto selector = abrir("E", 9);
    EXPECT_EQ(selector->windowTitle(), QStringLiteral("Selección de plantilla de exportación"));
    RegisterList* lista = selector->lvwVista;
    ASSERT_EQ(lista->count(), 2);
    EXPECT_GE(lista->position(QStringLiteral("501")), 0);
    EXPECT_GE(lista->position(QStringLiteral("512")), 0);
    EXPECT_EQ(abrir("W", 9)->lvwVista->count(), 1);
}

TEST_F(Selector, AnswersTheChosenTemplatesNumber) {
    auto selector = abrir("E", 9);
    selector->lvwVista->select(selector->lvwVista->position(QStringLiteral("512")));
    selector->BotAceptar->click();
    EXPECT_EQ(selector->chosen(), 512);
    EXPECT_EQ(selector->result(), QDialog::Accepted);
}

// The key goes to the view inside the list, where the keyboard focus would be for a user.
TEST_F(Selector, SpaceChoosesAsEnterDoes) {
    auto selector = abrir("E", 9);
    selector->show();
    selector->lvwVista->select(0);
    QTest::keyClick(selector->lvwVista->activeView(), Qt::Key_Space);
    EXPECT_EQ(selector->chosen(), selector->lvwVista->code(0).toInt());
    EXPECT_FALSE(selector->isVisible());
}

// Point 5 has no templates. Accepting must leave the dialog open, and cancelling must leave
// chosen() without a value, which callers can tell apart from any number.
TEST_F(Selector, AnEmptyListOnlyCancels) {
    auto selector = abrir("E", 5);
    selector->show();
    selector->BotAceptar->click();
    EXPECT_TRUE(selector->isVisible());
    selector->BotCancelar->click();
    EXPECT_FALSE(selector->isVisible());
    EXPECT_EQ(selector->chosen(), std::nullopt);
}

// A NULL name is shown as empty text. The row is found by its code and not by its text, so it can
// still be selected and answered.
TEST_F(Selector, ATemplateWithoutNameCanBeChosen) {
    run(QStringLiteral("UPDATE PLAPLA SET PLACNOM = NULL WHERE PLA1COD = 501"));
    auto selector = abrir("E", 9);
    const int posicion = selector->lvwVista->position(QStringLiteral("501"));
    EXPECT_EQ(selector->lvwVista->text(posicion, 0), QString());
    selector->lvwVista->select(posicion);
    selector->BotAceptar->click();
    EXPECT_EQ(selector->chosen(), 501);
}

// The selection made by code does not count as a click: the first double click is ignored, and the
// same one is accepted once a single click has landed on the item.
TEST_F(Selector, ADoubleClickChoosesOnlyAfterAnItemWasClicked) {
    auto selector = abrir("E", 9);
    selector->show();
    selector->lvwVista->select(0);
    QAbstractItemView* vista = selector->lvwVista->activeView();
    const QPoint primera = vista->visualRect(vista->model()->index(0, 0)).center();
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, primera);
    EXPECT_TRUE(selector->isVisible());
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, primera);
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, primera);
    EXPECT_FALSE(selector->isVisible());
    EXPECT_EQ(selector->chosen(), selector->lvwVista->code(0).toInt());
}

// The buttons are found by their indexed names: 0 gives the report view, 3 the small icons, and 4
// arranges the items to the left.
TEST_F(Selector, ViewButtonsChangeTheViewAndTheHeadSorts) {
    auto selector = abrir("E", 9);
    RegisterList* lista = selector->lvwVista;
    EXPECT_EQ(lista->view(), RegisterList::View::Icons) << "it opens in large icons";
    test::control<QPushButton>(selector.get(), QStringLiteral("botVista(0)"))->click();
    EXPECT_EQ(lista->view(), RegisterList::View::Report);
    test::control<QPushButton>(selector.get(), QStringLiteral("botVista(3)"))->click();
    EXPECT_EQ(lista->view(), RegisterList::View::SmallIcons);
    test::control<QPushButton>(selector.get(), QStringLiteral("botVista(4)"))->click();
    EXPECT_EQ(lista->arrangement(), RegisterList::Arrangement::Left);
    // There is no mark until the head is used; the first sort is ascending and a second on the
    // same column turns it round, bringing Resumen before Clientes.
    EXPECT_EQ(lista->sortMark(0), QString());
    lista->sortByColumn(0);
    EXPECT_EQ(lista->sortMark(0), QStringLiteral("A"));
    EXPECT_EQ(lista->text(0, 0), QStringLiteral("Clientes"));
    lista->sortByColumn(0);
    EXPECT_EQ(lista->sortMark(0), QStringLiteral("D"));
    EXPECT_EQ(lista->text(0, 0), QStringLiteral("Resumen"));
}

// The popup answers the release of the right button. Over an item it first makes that item
// current; over empty space it opens all the same and leaves the current item alone.
TEST_F(Selector, TheRightButtonOpensThePopupOverTheItemUnderIt) {
    auto selector = abrir("E", 9);
    selector->show();
    QAbstractItemView* vista = selector->lvwVista->activeView();
    selector->lvwVista->select(0);
    const QPoint segundo = vista->visualRect(vista->model()->index(1, 0)).center();
    QTest::mouseRelease(vista->viewport(), Qt::RightButton, {}, segundo);
    EXPECT_EQ(selector->lvwVista->current(), 1);
    EXPECT_TRUE(selector->mnuEdicion->isVisible());
    selector->mnuEdicion->hide();
    // Two pixels in from the lower right corner, beyond the two items.
    const QPoint vacio(vista->viewport()->width() - 2, vista->viewport()->height() - 2);
    QTest::mouseRelease(vista->viewport(), Qt::RightButton, {}, vacio);
    EXPECT_EQ(selector->lvwVista->current(), 1);
    EXPECT_TRUE(selector->mnuEdicion->isVisible());
    selector->mnuEdicion->hide();
}

} // namespace
