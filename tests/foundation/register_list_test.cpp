/*
 * Exercises the register list, its model, the commands around it and the command that runs over
 * selected rows. Articulos plays the part of a real window: it takes a pooled connection, reads
 * articles into a recordset, loads them into the list and ties buttons, menu items and keys to
 * named commands. Tests act through clicks, keys or direct calls, then compare the codes shown,
 * the selection and the rows a second connection can read. The later tests build a list or a model
 * without that window, to check editing in place, column widths, pictures and the small views.
 */
#include "register_fixture.h"

#include <db/busy_wait.h>
#include <db/connection.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/pooled_connection.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/selection_command.h>
#include <foundation/twips.h>
#include <support/controls.h>
#include <support/held_write.h>
#include <support/patience.h>
#include <support/session_fixture.h>
#include <support/spanish_locale.h>

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

using namespace dovra;

namespace {

const QString kReferenced = QStringLiteral(
    "Error de integridad referencial. No se permite el borrado del registro REF por que está siendo "
    "referenciado. Para poder borrar el registro debe eliminar las referencias al mismo.");

// A register of articles as a window would declare it: its columns, its commands and its keys.
class Articulos final : public QWidget {
public:
    // The connection is taken in the initialiser list, before the body runs, because Cargar at the
    // end of the body already queries through it.
    Articulos(Session& session, bool writeAccess) : conexion_(session.pool) {
        setObjectName(QStringLiteral("Articulos"));
        resize(900, 500);
        lvwVista = new RegisterList(
            this,
            {{QStringLiteral("Código"), QStringLiteral("ART1COD"), 1200, ColumnKind::PaddedCode, 6},
             {QStringLiteral("Nombre"), QStringLiteral("ARTCNOM"), 1700},
             {QStringLiteral("Alta"), QStringLiteral("ARTDALT"), 1440, ColumnKind::Date},
             {QStringLiteral("Modificado"), QStringLiteral("ARTTMOD"), 1800, ColumnKind::DateTime}},
            true);
        // The height leaves blank space under the few rows the fixture adds. The mouse tests click
        // five pixels above the viewport's bottom and count on hitting no row there.
        lvwVista->setGeometry(40, 56, 600, 300);
        // Builds one command from plain literals. One text is derived from the caption by putting
        // a space on either side, so "Borrar" gives " Borrar ". The changing flag marks commands
        // that need write access.
        const auto command = [](const char* name, const char* caption, const char* button, bool changing,
                                std::function<void()> run) {
            return ListCommand{ListCommand::Kind::Command,
                               QString::fromUtf8(name),
                               QString::fromUtf8(caption),
                               QString::fromUtf8(button),
                               QStringLiteral(" %1 ").arg(QString::fromUtf8(caption)),
                               QString(),
                               changing,
                               std::move(run)};
        };
        ListBehaviour behaviour;
        // Only mnuNuevo and mnuBorrar are marked as changing, so they are the two that vanish
        // without write access. The callbacks record what was asked, by a count or a list of
        // codes, except for Borrar and Cerrar, which do the real thing, and the export, which does
        // nothing.
        behaviour.commands = {
            command("mnuModificar", "Detalle ...", "botDetalle", false, [this] { MostrarDetalle(); }),
            command("mnuNuevo", "Nuevo ...", "botNuevo", true, [this] { ++nuevos; }),
            command("mnuBorrar", "Borrar", "BotBorrar", true, [this] { Borrar(); }),
            ListCommand::separator(QStringLiteral("mnuSep1")),
            command("mnuExportar", "Exportar a Excel", "BotExportar", false, [] {}),
            ListCommand::separator(QStringLiteral("mnuSep4")),
            ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                                   QStringLiteral("Seleccionar todo")),
            ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                                   QStringLiteral("Invertir selección")),
            ListCommand::separator(QStringLiteral("mnuSep3")),
            command("", "Cerrar", "BotCancelar", false, [this] { close(); }),
        };
        // Keys point to commands by name instead of holding callbacks, so a key obeys the same
        // write access as the button and the menu item of its command. A name here has to match
        // one in the command list.
        behaviour.keys = {{QKeyCombination(Qt::Key_Return), QStringLiteral("mnuModificar")},
                          {QKeyCombination(Qt::Key_Space), QStringLiteral("mnuModificar")},
                          {QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuBorrar")},
                          {QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo")},
                          {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo")}};
        behaviour.popupDefault = QStringLiteral("mnuModificar");
        behaviour.doubleClick = QStringLiteral("mnuModificar");
        // These places are in twips, not pixels. The first button's top of 840 is the figure the
        // button test converts with twips() to work out where the visible buttons should stand.
        behaviour.firstButton = QRect(9900, 840, 1335, 375);
        behaviour.viewButtons = QPoint(120, 840);
        // The behaviour is moved away here and must not be read afterwards. The list has to exist
        // already, since the commands are tied to it.
        commands = new RegisterCommands(*this, *lvwVista, std::move(behaviour));
        commands->setWriteAccess(writeAccess);
        Cargar();
    }

    // A separate void function because GoogleTest's fatal assertions cannot be used in a
    // constructor. A failed assertion returns from this function alone: the window still gets
    // built, with no rows loaded, and the test goes on with a failure recorded.
    void Cargar() {
        const db::Status status = rsTabla.open(
            conexion_.connection(),
            QStringLiteral("SELECT ART1COD, ARTCNOM, ARTDALT, ARTTMOD FROM ARTICULO ORDER BY ART1COD"));
        ASSERT_TRUE(status.ok()) << status.description().toStdString();
        ASSERT_TRUE(lvwVista
                        ->load(rsTabla, QStringLiteral("ART1COD"),
                               [](const db::Recordset&) { return QStringLiteral("ARTICULO"); })
                        .ok());
    }

    // Stands in for a detail card by noting the code of the current row. A negative position means
    // that no row is current, and then nothing is noted.
    void MostrarDetalle() {
        if (lvwVista->current() >= 0) {
            abiertos << lvwVista->code(lvwVista->current());
        }
    }

    // Fills in a SelectionCommand and runs it over the list's selection. The step is called with a
    // row's code and answers in two ways: its status says whether the run may go on, and the
    // effect says what becomes of the row. The deletes use this window's own pooled connection.
    void Borrar() {
        SelectionCommand borrar;
        borrar.window = this;
        borrar.list = lvwVista;
        borrar.connection = &conexion_.connection();
        // Reads the member when it is asked, not when the window was built, so a test can withdraw
        // the permission while the window is open.
        borrar.grant = [this] { return permiso; };
        borrar.step = [this](const QString& code, RowEffect& effect) -> db::Status {
            // A refusal is not a failure. The status returned is a good one, so the rest of the
            // run goes ahead and is committed, and the reason travels in the effect.
            if (code == QLatin1String("REF")) {
                effect = RowEffect::refused(kReferenced);
                return {};
            }
            // A failing status, unlike a refusal, rolls the whole run back. Tests pick the row
            // that fails by setting fallarEn.
            if (code == fallarEn) {
                return {db::errors::kUnspecified, QStringLiteral("fallo provocado")};
            }
            // The effect is set before the delete is tried. If the delete fails, its status
            // decides and the list keeps the row.
            effect = RowEffect::removed();
            return conexion_.connection().execute(QStringLiteral("DELETE FROM ARTICULO WHERE ART1COD = ?"),
                                                  {code});
        };
        borrar.failed = [this](const db::Status& failure) { fallos << failure.description(); };
        runOverSelection(borrar);
    }

    // Codes by position as shown, so the answer follows the current sort and not the order in
    // which rows were loaded.
    QStringList codes() const {
        QStringList shown;
        for (int at = 0; at < lvwVista->count(); ++at) {
            shown << lvwVista->code(at);
        }
        return shown;
    }
    QList<int> selected() const {
        QList<int> at;
        for (int row = 0; row < lvwVista->count(); ++row) {
            if (lvwVista->isSelected(row)) {
                at << row;
            }
        }
        return at;
    }

    db::Recordset rsTabla;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* commands = nullptr;
    // What the commands leave behind for the tests: codes opened in order, how often a new record
    // was asked for, the permission read by the grant, the code that must fail, and the failures
    // reported.
    QStringList abiertos;
    int nuevos = 0;
    bool permiso = true;
    QString fallarEn;
    QStringList fallos;

private:
    // Held for the window's whole life, which keeps one pool slot busy until the window is
    // destroyed. Tests that open a window in a loop therefore declare it inside the loop body.
    Conexion::PooledConnection conexion_;
};

class RegisterListTest : public test::RegisterTest {
protected:
    void SetUp() override {
        test::RegisterTest::SetUp();
        // The four articles are chosen so that the sorts disagree: 9, 10 and 100 differ as text
        // and as numbers, two names start with accented letters, article 100 has no first date and
        // REF has no date of change.
        addArticle(QStringLiteral("10"), QStringLiteral("Zamora"), QStringLiteral("1990-01-05"),
                   QStringLiteral("2024-03-01 09:05:00"));
        addArticle(QStringLiteral("9"), QStringLiteral("ábaco"), QStringLiteral("1989-12-20"),
                   QStringLiteral("2024-03-01 10:00:00"));
        addArticle(QStringLiteral("100"), QStringLiteral("Ávila"), {}, QStringLiteral("2023-12-31 23:59:00"));
        addArticle(QStringLiteral("REF"), QStringLiteral("nuez"), QStringLiteral("2001-07-15"), {});
    }

    // Events are processed after showing so that the views are laid out; the item rectangles used
    // to aim the mouse are only meaningful then. The caller owns the window.
    std::unique_ptr<Articulos> open(bool writeAccess = true) {
        auto window = std::make_unique<Articulos>(session, writeAccess);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    // The point is in viewport coordinates, which is why the clicks go to the viewport and not to
    // the view itself.
    static QPoint centreOf(Articulos& window, int position) {
        QAbstractItemView* view = window.lvwVista->activeView();
        return view->visualRect(view->model()->index(position, 0)).center();
    }
    static void rightClick(Articulos& window, const QPoint& at) {
        QAbstractItemView* view = window.lvwVista->activeView();
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
    }
};

// Clicking a header sorts by that column's rule: padded codes as numbers, names in Spanish order without
// case, dates by their "YYYY/MM/DD" twin with no date first; each further click turns the order round.
TEST_F(RegisterListTest, HeadersSortByTheirColumnsRule) {
    struct Case {
        int column;
        int clicks;
        QStringList order;
        QString mark;
    };
    // Traced by column: the names run ábaco, Ávila, nuez, Zamora, giving 9, 100, REF, 10. The
    // first dates run none, 1989, 1990, 2001, giving 100, 9, 10, REF. The changes run none, 2023,
    // then 09:05 and 10:00 of one day, giving REF, 100, 10, 9. A third click brings the ascending
    // order back.
    const QList<Case> cases = {
        {0, 1, {"9", "10", "100", "REF"}, "A"}, {0, 2, {"REF", "100", "10", "9"}, "D"},
        {1, 1, {"9", "100", "REF", "10"}, "A"}, {1, 2, {"10", "REF", "100", "9"}, "D"},
        {2, 1, {"100", "9", "10", "REF"}, "A"}, {2, 2, {"REF", "10", "9", "100"}, "D"},
        {3, 1, {"REF", "100", "10", "9"}, "A"}, {3, 3, {"REF", "100", "10", "9"}, "A"},
    };
    for (const Case& sorted : cases) {
        // Each case gets a new window, since marks and direction left by the case before would
        // change what a first click does.
        auto window = open();
        // The query compares codes as text, so "100" comes before "9" until the padded column's
        // own rule is applied.
        EXPECT_EQ(window->codes(), (QStringList{"10", "100", "9", "REF"}))
            << "the query's order until a click";
        for (int click = 0; click < sorted.clicks; ++click) {
            window->lvwVista->sortByColumn(sorted.column);
        }
        EXPECT_EQ(window->codes(), sorted.order)
            << "column " << sorted.column << ", " << sorted.clicks << " clicks";
        EXPECT_EQ(window->lvwVista->sortMark(sorted.column), sorted.mark);
    }
}

TEST_F(RegisterListTest, AnotherHeaderTakesTheMarkAndSortsAscending) {
    auto window = open();
    window->lvwVista->sortByColumn(1);
    window->lvwVista->sortByColumn(1);
    // Column 1 was left descending by its two clicks. The direction must not carry over: the first
    // click on another column starts ascending.
    window->lvwVista->sortByColumn(0);
    EXPECT_EQ(window->lvwVista->sortMark(1), QString());
    EXPECT_EQ(window->lvwVista->sortMark(0), QStringLiteral("A"));
    EXPECT_EQ(window->codes(), (QStringList{"9", "10", "100", "REF"}));
    // Article 9 is now on top, and its date still shows in the normal form: the twin used for
    // sorting never replaces the text on screen.
    EXPECT_EQ(window->lvwVista->text(0, 2), General::NormalizarFecha(QStringLiteral("1989-12-20")));
}

// A header click sorts a list only while it is sortable; one that keeps its rows' order stays as filled.
TEST_F(RegisterListTest, AHeaderClickSortsOnlyASortableList) {
    for (const bool sortable : {true, false}) {
        auto window = open();
        RegisterList& list = *window->lvwVista;
        list.setSortable(sortable);
        // The report is the view with a header to click, and a window opens in it; the cast would
        // give null for a view of another type.
        auto* report = qobject_cast<QTreeView*>(list.activeView());
        ASSERT_NE(report, nullptr);
        QHeaderView* header = report->header();
        // The point is five pixels inside the left edge of the second section and half way down,
        // so it falls within that section and not on the border with its neighbour.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        const QStringList order =
            sortable ? QStringList{"9", "100", "REF", "10"} : QStringList{"10", "100", "9", "REF"};
        EXPECT_EQ(window->codes(), order);
        EXPECT_EQ(list.sortMark(1), sortable ? QStringLiteral("A") : QString());
    }
}

TEST_F(RegisterListTest, EveryViewShowsTheSameRowsAndSelection) {
    auto window = open();
    RegisterList& list = *window->lvwVista;
    // Sorted by name the rows are 9, 100, REF, 10, so the selected positions 1 and 3 hold the
    // codes 100 and 10. Those same positions have to come back from each view.
    list.sortByColumn(1);
    list.select(1);
    list.setSelected(3, true);
    for (const auto view : {RegisterList::View::Icons, RegisterList::View::SmallIcons,
                            RegisterList::View::List, RegisterList::View::Report}) {
        list.setView(view);
        QAbstractItemView* shown = list.activeView();
        EXPECT_EQ(shown->selectionModel()->selectedRows().size(), 2);
        EXPECT_EQ(shown->model()->index(1, 0).data().toString(), QStringLiteral("100"));
        EXPECT_EQ(window->selected(), (QList<int>{1, 3}));
    }
    // The selection is cleared through the selection model of one view and read after changing to
    // another, which shows that the views do not keep separate selections.
    list.setView(RegisterList::View::Icons);
    list.activeView()->selectionModel()->clearSelection();
    list.setView(RegisterList::View::Report);
    EXPECT_TRUE(window->selected().isEmpty());
}

TEST_F(RegisterListTest, RightButtonSelectsAsThePopupRuleSays) {
    auto window = open();
    RegisterList& list = *window->lvwVista;
    QMenu* popup = window->commands->popup();
    EXPECT_EQ(popup->defaultAction()->objectName(), QStringLiteral("mnuModificar"));

    // select makes a row the only selection, while setSelected adds to what is there; together
    // they give positions 0 and 2.
    list.select(0);
    list.setSelected(2, true);
    rightClick(*window, centreOf(*window, 2));
    EXPECT_EQ(window->selected(), (QList<int>{0, 2})) << "a selected row keeps the whole selection";
    EXPECT_TRUE(popup->isVisible());
    // The popup is hidden between clicks so that a later visibility check cannot be satisfied by
    // one still open from the click before.
    popup->hide();

    rightClick(*window, centreOf(*window, 1));
    EXPECT_EQ(window->selected(), (QList<int>{1})) << "an unselected row becomes the only selection";
    popup->hide();

    // Near the bottom edge there is no row under the pointer, yet the popup must still open and
    // the selection must survive.
    rightClick(*window, QPoint(5, list.activeView()->viewport()->height() - 5));
    EXPECT_EQ(window->selected(), (QList<int>{1})) << "below the last row nothing changes";
    EXPECT_TRUE(popup->isVisible());
    popup->hide();
}

TEST_F(RegisterListTest, DoubleClickOpensOnlyAfterAClickOnARow) {
    auto window = open();
    QWidget* viewport = window->lvwVista->activeView()->viewport();
    // No row has been clicked yet, so a double click on the blank area must open nothing.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
    EXPECT_TRUE(window->abiertos.isEmpty());

    QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf(*window, 1));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centreOf(*window, 1));
    EXPECT_EQ(window->abiertos, (QStringList{"100"}));

    // A row is still selected from before, but a double click on blank space needs a new click on
    // a row first, so the list of opened codes does not grow.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
    EXPECT_EQ(window->abiertos, (QStringList{"100"})) << "the click was used by the first opening";
}

// Without write access Delete and Insert do nothing while Enter and Space still open the record; the
// changing commands' buttons and items are hidden and the rest move up.
TEST_F(RegisterListTest, KeysButtonsAndItemsFollowTheWriteAccess) {
    // Without write access must come first. The pass with access deletes article 10 for good, and
    // the other pass expects to find it in the first row.
    for (const bool writeAccess : {false, true}) {
        auto window = open(writeAccess);
        QAbstractItemView* view = window->lvwVista->activeView();
        window->lvwVista->select(0);
        view->setFocus();
        // Delete goes first on purpose. With access it removes article 10 and 100 moves into the
        // first row, so Enter and Space both open 100; without access the two keys open 10. Insert
        // adds no row, it just raises the count.
        QTest::keyClick(view, Qt::Key_Delete);
        QTest::keyClick(view, Qt::Key_Insert);
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClick(view, Qt::Key_Space);
        EXPECT_EQ(window->abiertos, writeAccess ? (QStringList{"100", "100"}) : (QStringList{"10", "10"}))
            << "write access " << writeAccess;
        EXPECT_EQ(window->nuevos, writeAccess ? 1 : 0);
        EXPECT_EQ(committed(QStringLiteral("SELECT ART1COD FROM ARTICULO WHERE ART1COD = '10'")).size(),
                  writeAccess ? 0 : 1);

        QStringList visible;
        for (const char* name : {"botDetalle", "botNuevo", "BotBorrar", "BotExportar", "BotCancelar"}) {
            auto* button = test::control<QPushButton>(window.get(), QString::fromLatin1(name));
            // isHidden tells whether the button itself was hidden, whatever the state of the
            // window around it. The height is kept with the name so that one comparison covers
            // both presence and place.
            if (!button->isHidden()) {
                visible << QString::fromLatin1(name) + QLatin1Char('@') + QString::number(button->y());
            }
        }
        // The tops in twips are 840, 1320 and 1800. The step is taken as the difference between
        // two converted tops and not by converting 480 alone. With the two changing buttons gone,
        // BotExportar takes the second place and BotCancelar the third.
        const int top = twips(840);
        const int step = twips(840 + 480) - top;
        if (writeAccess) {
            EXPECT_EQ(visible.size(), 5);
        } else {
            EXPECT_EQ(visible, (QStringList{QStringLiteral("botDetalle@%1").arg(top),
                                            QStringLiteral("BotExportar@%1").arg(top + step),
                                            QStringLiteral("BotCancelar@%1").arg(top + 2 * step)}));
        }
        EXPECT_EQ(window->commands->item(QStringLiteral("mnuBorrar"))->isVisible(), writeAccess);
        EXPECT_EQ(window->commands->item(QStringLiteral("mnuNuevo"))->isVisible(), writeAccess);
    }
}

TEST_F(RegisterListTest, SelectAllAndInvertSelection) {
    auto window = open();
    QAbstractItemView* view = window->lvwVista->activeView();
    window->lvwVista->select(0);
    window->lvwVista->setSelected(2, true);
    // Of four rows, 0 and 2 are selected, so inverting leaves 1 and 3. Later, with all four
    // selected, inverting leaves none.
    window->commands->item(QStringLiteral("mnuInvertir"))->trigger();
    EXPECT_EQ(window->selected(), (QList<int>{1, 3}));
    // The key is declared for the list, so the view gets the focus before Ctrl+E is sent to it.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(window->selected(), (QList<int>{0, 1, 2, 3}));
    window->commands->item(QStringLiteral("mnuInvertir"))->trigger();
    EXPECT_TRUE(window->selected().isEmpty());
}

// A card refreshes its row by code: in place where the list holds it (also after a sort), appended at the
// end otherwise; either way it becomes the only selected row.
TEST_F(RegisterListTest, OneRowRefreshedByItsCode) {
    auto window = open();
    RegisterList& list = *window->lvwVista;
    // By name the order is 9, 100, REF, 10, so the refreshed article is at position 3 while
    // position 0 is selected. That makes the move of the selection visible.
    list.sortByColumn(1);
    list.select(0);
    list.refreshRow({QStringLiteral("10"),
                     QStringLiteral("ARTICULO"),
                     {QStringLiteral("10"), QStringLiteral("Abedul"),
                      General::NormalizarFecha(QStringLiteral("1990-01-05")), QString()}});
    EXPECT_EQ(window->codes(), (QStringList{"9", "100", "REF", "10"})) << "in place, not sorted again";
    EXPECT_EQ(list.text(3, 1), QStringLiteral("Abedul"));
    EXPECT_EQ(window->selected(), (QList<int>{3}));

    // A second click on the same column, so the order is descending: nuez, Ávila, Abedul, ábaco.
    // Article 10 stands third because of its new name; as Zamora it would be first.
    list.sortByColumn(1);
    EXPECT_EQ(window->codes(), (QStringList{"REF", "100", "10", "9"})) << "its new texts sort";
    // Ascending by first date: 100 has none, 9 is of 1989, 10 of 1990 and REF of 2001, which puts
    // article 10 at position 2.
    list.sortByColumn(2);
    EXPECT_EQ(window->codes().indexOf(QStringLiteral("10")), 2) << "its short date sorts by its twin";

    // No row has code 7, so this one is added at the end with just two of its four cells given. It
    // is not sorted in, although a column is sorted.
    list.refreshRow(
        {QStringLiteral("7"), QStringLiteral("ARTICULO"), {QStringLiteral("7"), QStringLiteral("aa")}});
    EXPECT_EQ(window->codes().last(), QStringLiteral("7"));
    EXPECT_EQ(window->selected(), (QList<int>{4}));
    // Removing 100 from the top moves the later rows up by one, so article 7 goes from position 4
    // to 3. Removing a code the list does not hold changes nothing.
    list.removeRow(QStringLiteral("100"));
    list.removeRow(QStringLiteral("no está"));
    EXPECT_EQ(window->codes().size(), 4);
    EXPECT_EQ(list.position(QStringLiteral("7")), 3);
}

// A list kept sorted orders its rows by the column from the start without a header mark, places rows added
// or changed later in that order, and the first click on that header sorts ascending and shows "A"; after a
// click the clicked column keeps the order.
TEST_F(RegisterListTest, AKeptSortPlacesLaterRowsInOrder) {
    auto window = open();
    RegisterList& list = *window->lvwVista;
    list.keepSorted(1);
    EXPECT_EQ(window->codes(), (QStringList{"9", "100", "REF", "10"}));
    EXPECT_EQ(list.sortMark(1), QString());
    // Burgos falls between Ávila and nuez, and Abedul between ábaco and Ávila. Article 10
    // therefore leaves the last place for the second, and the selection goes with it.
    list.refreshRow({QStringLiteral("7"), QString(), {QStringLiteral("7"), QStringLiteral("Burgos")}});
    list.refreshRow({QStringLiteral("10"), QString(), {QStringLiteral("10"), QStringLiteral("Abedul")}});
    EXPECT_EQ(window->codes(), (QStringList{"9", "10", "100", "7", "REF"}));
    EXPECT_EQ(window->selected(), (QList<int>{1})) << "the refreshed row, where it now stands";
    // The rows are already ascending by this column, yet this counts as a first click: the order
    // is not turned round and the mark appears.
    list.sortByColumn(1);
    EXPECT_EQ(list.sortMark(1), QStringLiteral("A"));
    EXPECT_EQ(window->codes(), (QStringList{"9", "10", "100", "7", "REF"}));
    // The kept order now follows the code. Article 8 lands between 7 and 9, whereas its name "x"
    // would have put it near the end under the earlier column.
    list.sortByColumn(0);
    list.refreshRow({QStringLiteral("8"), QString(), {QStringLiteral("8"), QStringLiteral("x")}});
    EXPECT_EQ(window->codes(), (QStringList{"7", "8", "9", "10", "100", "REF"}));
}

// Check marks belong to their rows: they follow a sort, stay with a refreshed row and with the rows after a
// removed one; a row a click on its box ticks is answered too.
TEST_F(RegisterListTest, CheckMarksStayWithTheirRows) {
    auto window = open();
    RegisterList& list = *window->lvwVista;
    list.setCheckable(true);
    EXPECT_TRUE(list.checkedCodes().isEmpty());
    // Positions are looked up from codes at the moment of ticking, because they change with each
    // sort.
    list.setChecked(list.position(QStringLiteral("9")), true);
    list.setChecked(list.position(QStringLiteral("REF")), true);
    list.sortByColumn(1);
    EXPECT_EQ(list.checkedCodes(), (QStringList{"9", "REF"})) << "in the order shown";
    list.sortByColumn(1);
    EXPECT_EQ(list.checkedCodes(), (QStringList{"REF", "9"}));

    // The rows are now 10, REF, 9 and 7: the removal closes a gap between two ticked rows, the
    // refresh touches a ticked row, and the new row arrives unticked.
    list.removeRow(QStringLiteral("100"));
    list.refreshRow(
        {QStringLiteral("REF"), QStringLiteral("ARTICULO"), {QStringLiteral("REF"), QStringLiteral("nuez")}});
    list.refreshRow(
        {QStringLiteral("7"), QStringLiteral("ARTICULO"), {QStringLiteral("7"), QStringLiteral("aa")}});
    EXPECT_EQ(list.checkedCodes(), (QStringList{"REF", "9"}));

    QAbstractItemView* view = list.activeView();
    const int seven = list.position(QStringLiteral("7"));
    // The index comes from the view's own model, so it counts positions as shown and not rows as
    // stored.
    const QModelIndex row = view->model()->index(seven, 0);
    EXPECT_EQ(row.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(view->model()->flags(row) & Qt::ItemIsUserCheckable);
    // What the view's delegate does for a click on the box.
    EXPECT_TRUE(view->model()->setData(row, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(list.checkedCodes(), (QStringList{"REF", "9", "7"}));
    // Asking to tick a code the list does not hold must do nothing, and reading a negative
    // position must answer unticked.
    list.setChecked(list.position(QStringLiteral("no está")), true);
    EXPECT_FALSE(list.isChecked(-1)) << "no row, nothing ticked";
}

TEST_F(RegisterListTest, BoldRowsKeepTheirMarkThroughSortsAndRemovals) {
    auto window = open();
    RegisterList& list = *window->lvwVista;
    RegisterModel& model = list.model();
    // Bold is set by the model's row, found through the code, and not by the position on screen;
    // the two part ways after a sort.
    model.setBold(model.rowOfCode(QStringLiteral("9")), true);
    list.sortByColumn(1);
    list.sortByColumn(1);
    list.removeRow(QStringLiteral("100"));
    QAbstractItemView* view = list.activeView();
    for (int position = 0; position < list.count(); ++position) {
        const QVariant font = view->model()->index(position, 1).data(Qt::FontRole);
        // A row that is not bold may give no font at all, so validity is checked before the font
        // is read.
        EXPECT_EQ(font.isValid() && font.value<QFont>().bold(), list.code(position) == QLatin1String("9"))
            << list.code(position).toStdString();
    }
}

class SelectionCommandTest : public RegisterListTest {
protected:
    void SetUp() override {
        RegisterListTest::SetUp();
        // Neither of the two has dates. With them the query's order is 10, 100, 200, 300, 9, REF,
        // which the selection tests use by position.
        addArticle(QStringLiteral("200"), QStringLiteral("pera"));
        addArticle(QStringLiteral("300"), QStringLiteral("uva"));
    }
};

// Rows 2, 3 and 5 of six deleted: the row now at the third place (formerly the sixth) becomes current;
// a referenced row is refused after the transaction, stays and stays selected.
TEST_F(SelectionCommandTest, DeletesTheSelectionInOneTransaction) {
    auto window = open();
    EXPECT_EQ(window->codes(), (QStringList{"10", "100", "200", "300", "9", "REF"}));
    // Positions 1, 2 and 4 are the codes 100, 200 and 9. The current place of 2 can be worked out
    // from the last of them: 9 stood at 4 and two deleted rows stood before it, so 4 - 2 = 2, now
    // held by REF.
    window->lvwVista->select(1);
    window->lvwVista->setSelected(2, true);
    window->lvwVista->setSelected(4, true);
    window->commands->run(QStringLiteral("mnuBorrar"));
    EXPECT_EQ(window->codes(), (QStringList{"10", "300", "REF"}));
    EXPECT_EQ(window->lvwVista->current(), 2);
    // Read through a second connection, so the rows are gone from the database itself and not just
    // from the list or from this window's transaction.
    EXPECT_EQ(committed(QStringLiteral("SELECT ART1COD FROM ARTICULO ORDER BY ART1COD")),
              (QStringList{"10", "300", "REF"}));

    // Now 10 and REF are selected together. The refusal of REF must not undo the delete of 10, and
    // its message is shown once the run is over.
    window->lvwVista->select(0);
    window->lvwVista->setSelected(2, true);
    window->commands->run(QStringLiteral("mnuBorrar"));
    EXPECT_EQ(window->codes(), (QStringList{"300", "REF"}));
    EXPECT_EQ(messages(), (QStringList{kReferenced}));
    EXPECT_TRUE(window->lvwVista->isSelected(1)) << "the refused row stays selected";
    EXPECT_EQ(window->lvwVista->current(), 0);
}

TEST_F(SelectionCommandTest, AFailedRowRollsTheWholeRunBack) {
    auto window = open();
    // With all six rows selected, one failure must undo whatever the run has already done for the
    // others, both in the database and in the list.
    window->fallarEn = QStringLiteral("300");
    window->lvwVista->selectAll();
    window->commands->run(QStringLiteral("mnuBorrar"));
    EXPECT_EQ(window->fallos, (QStringList{"fallo provocado"}));
    EXPECT_EQ(window->codes().size(), 6) << "the list stays as it was";
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM ARTICULO")), (QStringList{"6"}));
    EXPECT_TRUE(messages().isEmpty()) << "the refusal of a run that failed is not shown";

    // A write from another connection succeeds only if the run left no transaction open, which a
    // look at the list could not show.
    db::Connection other;
    database.open(other);
    EXPECT_TRUE(other.execute(QStringLiteral("DELETE FROM ARTICULO WHERE ART1COD = ?"), {"9"}).ok())
        << "the run's lock has gone with it";
}

TEST_F(SelectionCommandTest, AGrantWithdrawnMeanwhileStopsTheCommand) {
    auto window = open();
    window->lvwVista->selectAll();
    // The permission goes after the window is open and its delete command is in place, so it is
    // the grant asked at the start of the run that must stop it. One message appears and the rows
    // stay.
    window->permiso = false;
    window->commands->run(QStringLiteral("mnuBorrar"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Acceso denegado.")));
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM ARTICULO")), (QStringList{"6"}));
}

} // namespace

namespace {

// The row text edited in place: the register's editor decides, and the row shows only what it took.
TEST(RegisterListTextEditing, AnEditEndsInTheRegistersAnswer) {
    QWidget ventana;
    RegisterList lista(&ventana, {{QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 2000}}, true);
    lista.setGeometry(0, 0, 400, 300);
    // This form of load takes rows ready made: the code, the name of a picture, then the cells in
    // column order. No database is involved.
    lista.load({{QStringLiteral("1"), QString(), {QStringLiteral("Uno")}},
                {QStringLiteral("2"), QString(), {QStringLiteral("Dos")}}});
    QStringList pedidos;
    ventana.show();
    // Plays one whole edit: opens the editor on the current row, types the text and confirms it.
    // It answers false when no editor appeared, which is how the test sees that renaming is
    // switched off.
    const auto editar = [&lista](const QString& texto) {
        lista.renameCurrent();
        auto* editor = lista.activeView()->viewport()->findChild<QLineEdit*>();
        if (editor == nullptr) {
            return false;
        }
        editor->setText(texto);
        // What the delegate does when the user presses Enter in the editor.
        QAbstractItemDelegate* delegado = lista.activeView()->itemDelegate();
        // Commit comes before close: the first hands the text to the register, the second takes
        // the editor away.
        emit delegado->commitData(editor);
        emit delegado->closeEditor(editor);
        // The view disposes of a closed editor by deferred deletion. Unless that is carried out
        // now, the next edit could find the old line edit instead of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    };
    lista.select(1);
    EXPECT_FALSE(editar(QStringLiteral("Nada"))) << "no editing until it is switched on";
    // The answer decides the row's fate: true lets the new text in, false keeps the old one. Empty
    // text is refused, so both requests are recorded but "Segundo" remains.
    lista.setRenaming([&lista, &pedidos](int fila, const QString& texto) {
        pedidos << lista.code(fila) + u'=' + texto;
        return !texto.isEmpty();
    });
    ASSERT_TRUE(editar(QStringLiteral("Segundo")));
    ASSERT_TRUE(editar(QString()));
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("2=Segundo"), QStringLiteral("2=")}));
    EXPECT_EQ(lista.text(1, 0), QStringLiteral("Segundo")) << "a refused edit keeps the text";
}

// A name still being edited ends as the focus leaves it: the register takes it while its window is shown (as
// the view leaves with it, once the switch has been handled), and is never asked once the window is closed or
// being destroyed (its own parts may be gone by then).
TEST(RegisterListTextEditing, AnEditLeftOpenReachesOnlyAShownWindow) {
    // The four ways in which an editor can lose the focus. The first two leave the window shown
    // and expect one request; closing and deleting expect none.
    enum class Ending { FocusMoves, ViewSwitched, Closed, Deleted };
    const struct {
        Ending ending;
        QStringList asked;
    } cases[] = {{Ending::FocusMoves, {QStringLiteral("1=Nuevo")}},
                 {Ending::ViewSwitched, {QStringLiteral("1=Nuevo")}},
                 {Ending::Closed, {}},
                 {Ending::Deleted, {}}};
    for (const auto& caso : cases) {
        SCOPED_TRACE(int(caso.ending));
        QStringList pedidos;
        // The pointer turns null by itself when the window is destroyed, so the delete that closes
        // each round is harmless after the case that has already deleted it.
        QPointer<QWidget> ventana = new QWidget;
        auto* lista =
            new RegisterList(ventana, {{QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 2000}}, false);
        lista->setGeometry(0, 0, 400, 300);
        // Lies below the list and outside it, so that the focus has somewhere to go that is not
        // part of the register.
        auto* otro = new QLineEdit(ventana);
        otro->setGeometry(0, 310, 100, 20);
        lista->load({{QStringLiteral("1"), QString(), {QStringLiteral("Uno")}}});
        lista->setRenaming([&pedidos](int, const QString& texto) {
            pedidos << QStringLiteral("1=") + texto;
            return true;
        });
        ventana->show();
        // A widget holds the application's focus only in an active window. Without this the editor
        // might never have the focus, and there would be none to lose.
        ventana->activateWindow();
        QCoreApplication::processEvents();
        lista->select(0);
        lista->renameCurrent();
        auto* editor = lista->activeView()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("Nuevo"));
        editor->setFocus();
        // A precondition for all four endings: if the editor did not have the focus, an empty list
        // of requests would prove nothing.
        ASSERT_EQ(QApplication::focusWidget(), editor);

        switch (caso.ending) {
        case Ending::FocusMoves:
            otro->setFocus();
            break;
        case Ending::ViewSwitched:
            lista->setView(RegisterList::View::Icons);
            break;
        case Ending::Closed:
            ventana->close();
            break;
        case Ending::Deleted:
            delete ventana.data();
            break;
        }
        // A switch of view has its edit taken later, from the event loop, so events must run
        // before the requests are compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(pedidos, caso.asked);
        delete ventana.data();
        // Editors and other objects waiting for deletion go now, before the next round builds a
        // new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A name still being edited that a switch of view ends is taken once the switch has been handled, never
// inside it: the view leaves as its editor hides, and the register's rename may wait for another
// workstation's write and tell what fails, whose message's loop would run with the list half switched. Under
// either kind of write the rename, a write, is refused with the lock after the switch, and the row keeps its
// name.
class RenameUnderAWrite : public test::RegisterTest, public testing::WithParamInterface<test::WriteKind> {
protected:
    void SetUp() override {
        test::RegisterTest::SetUp();
        addArticle(QStringLiteral("A1"), QStringLiteral("Tornillo"));
        // The file once reached over a share: every workstation on the rollback journal.
        db::ConnectionOptions options = database.options();
        // The rename is meant to run into a held lock, so a short wait keeps each run of the test
        // quick.
        options.busyTimeoutMs = 300;
        // The helper can fail by a fatal assertion, which would return from the helper alone; the
        // wrapper stops the set-up as well.
        ASSERT_NO_FATAL_FAILURE(test::openAsReachedOverTheNetwork(session, options));
    }
};

TEST_P(RenameUnderAWrite, AnEditEndedByASwitchOfViewIsTakenAfterTheSwitch) {
    QWidget ventana;
    RegisterList lista(&ventana, {{QStringLiteral("Nombre"), QStringLiteral("ARTCNOM"), 2000}}, false);
    lista.setGeometry(0, 0, 400, 300);
    lista.load({{QStringLiteral("A1"), QString(), {QStringLiteral("Tornillo")}}});
    // A real update over the session's connection. On failure it shows the message itself and
    // answers false, so the row goes back to what the database still holds.
    lista.setRenaming([this, &ventana, &lista](int fila, const QString& texto) {
        const db::Status status = session.cnnConexion.execute(
            QStringLiteral("UPDATE ARTICULO SET ARTCNOM = ? WHERE ART1COD = ?"), {texto, lista.code(fila)});
        if (!status.ok()) {
            Ficheros::MostrarError(&ventana, true, DatabaseTexts::saveFailure(), status);
        }
        return status.ok();
    });
    ventana.show();
    ventana.activateWindow();
    QCoreApplication::processEvents();
    lista.select(0);
    lista.renameCurrent();
    auto* editor = lista.activeView()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Tuerca"));
    editor->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    // The other write starts once the editor is open and the article has been stored; begun any
    // earlier, it could have stood in the way of the set-up's own writes.
    test::HeldWrite escritura(QStringLiteral(WRITE_HOLDER_WORKER), database.path(), GetParam());
    ASSERT_TRUE(escritura.held());
    // Both figures are taken just before the switch, and the checks compare against them. The
    // count of waits is kept for the whole process, so earlier tests may already have raised it.
    const qsizetype shown = responder.shown().size();
    const int waits = db::BusyWait::waitsRunOut();

    lista.setView(RegisterList::View::Icons);

    // No events are processed between the switch and these two checks, so a wait or a message seen
    // here could only have come from inside the switch.
    EXPECT_EQ(db::BusyWait::waitsRunOut(), waits) << "the switch waited for no lock";
    EXPECT_EQ(responder.shown().size(), shown) << "nothing told inside the switch";
    // Waiting runs the event loop, and that is what lets the postponed rename start, meet the lock
    // and show its message.
    ASSERT_TRUE(
        QTest::qWaitFor([this, shown] { return responder.shown().size() > shown; }, test::kPatienceMs));
    EXPECT_EQ(messages(), QStringList{DatabaseTexts::lockConflict()});
    EXPECT_EQ(lista.text(0, 0), QStringLiteral("Tornillo"));
    // The holder has to be finished before the table is read through another connection, which a
    // lock still held could turn away.
    EXPECT_TRUE(escritura.ended());
    EXPECT_EQ(committed(QStringLiteral("SELECT ARTCNOM FROM ARTICULO WHERE ART1COD = 'A1'")),
              QStringList{QStringLiteral("Tornillo")});
}

// Runs the test once for each kind of write. The generator gives each run a readable name in place
// of an index.
INSTANTIATE_TEST_SUITE_P(Writes, RenameUnderAWrite, testing::ValuesIn(test::kWriteKinds),
                         [](const testing::TestParamInfo<test::WriteKind>& info) {
                             return std::string(test::nameOf(info.param));
                         });

// A date reads whole in its column whatever shares its cell: the row's picture or check box in the first
// column, a row in bold, or the column holds dates a card wrote as text. The column is declared narrower
// than any date, and each date is of two-digit day and month.
TEST(RegisterListWholeDates, EveryDateReadsWholeBesideWhatSharesItsCell) {
    struct Case {
        const char* what;
        ColumnKind kind;
        QString cell;
        bool picture;
        bool check;
        bool bold;
    };
    // One case for each thing that takes room from the date, then one with all of them. The
    // declared width is 300 twips in each, so a column that merely kept its width would cut the
    // text.
    const QList<Case> cases = {
        {"date and time to the minute beside a picture", ColumnKind::Minute, "2026-12-28 18:48:00", true,
         false, false},
        {"date and time in a bold row", ColumnKind::DateTime, "2024-11-28 18:48:58", false, false, true},
        {"date beside a check box", ColumnKind::Date, "2026-12-28", false, true, false},
        {"a card's date in a column of texts", ColumnKind::DateText, "28/12/2026", false, false, false},
        {"all of them", ColumnKind::DateTime, "2024-11-28 18:48:58", true, true, true},
    };
    // Lives to the end of the test, so the dates are formatted the same way whatever the settings
    // of the machine.
    const test::SpanishLocale espanol;
    QPixmap dibujo(16, 16);
    dibujo.fill(Qt::darkBlue);
    for (const Case& caso : cases) {
        QWidget ventana;
        ventana.resize(500, 200);
        RegisterList lista(&ventana,
                           {{QStringLiteral("F."), QStringLiteral("F"), 300, caso.kind},
                            {QStringLiteral("Nombre"), QStringLiteral("N"), 1440}},
                           false);
        lista.setGeometry(0, 0, 500, 200);
        // The row names picture "P" in each case, but there is something to draw only where the
        // model has been given an icon under that name.
        if (caso.picture) {
            lista.model().setImages({{QStringLiteral("P"), QIcon(dibujo)}});
        }
        lista.setCheckable(caso.check);
        lista.load({{QStringLiteral("1"), QStringLiteral("P"), {caso.cell, QStringLiteral("Uno")}}});
        // Bold belongs to a row, so it can be set only after the row has been loaded.
        lista.model().setBold(0, caso.bold);
        ventana.show();
        QCoreApplication::processEvents();

        auto* informe = qobject_cast<QTreeView*>(lista.activeView());
        ASSERT_NE(informe, nullptr);
        const QModelIndex fecha = informe->model()->index(0, 0);
        // The option is filled in by hand so that the view's own delegate can say how much room
        // the cell needs. That need, and not a fixed number, is what the column's width is held
        // against.
        QStyleOptionViewItem opcion;
        opcion.initFrom(informe);
        opcion.widget = informe;
        opcion.font = informe->font();
        opcion.decorationSize = QSize(16, 16);
        const int necesita = informe->itemDelegateForIndex(fecha)->sizeHint(opcion, fecha).width();
        EXPECT_GE(informe->header()->sectionSize(0), necesita) << caso.what;
        // The widening is for the date alone: the column of names keeps exactly the 1440 twips it
        // declares.
        EXPECT_EQ(informe->header()->sectionSize(1), twips(1440)) << caso.what << ": the others keep theirs";
    }
}

// A date and time to the minute shows "DD/MM/YYYY HH:MM" from a stored date or a short one a card wrote,
// whatever the workstation's date form, and sorts by its time.
TEST(RegisterListWholeDates, ADateToTheMinuteShowsEveryFigure) {
    struct Case {
        QString cell;
        QString shown;
        QString sorted;
    };
    // Seconds are dropped and single figures padded: "5/1/2025 9:05" is read day first, shows as
    // 05/01/2025 09:05 and sorts as 2025/01/05 09:05. A date without a time gets none invented,
    // and its shorter sort text comes before any time of the same day. An empty cell stays empty
    // in both forms.
    const QList<Case> cases = {
        {"2025-01-01 10:00:00", "01/01/2025 10:00", "2025/01/01 10:00"},
        {"2026-12-14 15:30", "14/12/2026 15:30", "2026/12/14 15:30"},
        {"5/1/2025 9:05", "05/01/2025 09:05", "2025/01/05 09:05"},
        {"2025-03-31", "31/03/2025", "2025/03/31"},
        {"", "", ""},
    };
    const test::SpanishLocale espanol;
    RegisterModel modelo({{QStringLiteral("Fecha/hora"), QStringLiteral("F"), 1700, ColumnKind::Minute}},
                         nullptr);
    for (const Case& caso : cases) {
        modelo.setRows({{QStringLiteral("1"), QString(), {caso.cell}}});
        EXPECT_EQ(modelo.data(modelo.index(0, 0), Qt::DisplayRole).toString(), caso.shown)
            << caso.cell.toStdString();
        EXPECT_EQ(modelo.sortText(0, 0), caso.sorted) << caso.cell.toStdString();
    }
}

// A column of pictures draws its picture alone, never its state's letter clipped beside it; the state
// is still there for whoever reads the list (a report that marks a row by it) and for its sort.
TEST(RegisterListPictureColumns, ShowThePictureAloneAndKeepTheState) {
    QPixmap dibujo(16, 16);
    dibujo.fill(Qt::darkBlue);
    QWidget ventana;
    RegisterList lista(&ventana,
                       {{QStringLiteral("Nombre"), QStringLiteral("N"), 1440},
                        {QString(), QStringLiteral("A"), 300, ColumnKind::Picture}},
                       false);
    // The icons are stored under capitals while the cells hold "avi" and "Sí", so the lookup has
    // to ignore case, the accented letter included.
    lista.model().setImages({{QStringLiteral("AVI"), QIcon(dibujo)}, {QStringLiteral("SÍ"), QIcon(dibujo)}});
    lista.load({{QStringLiteral("1"), QString(), {QStringLiteral("Uno"), QStringLiteral("avi")}},
                {QStringLiteral("2"), QString(), {QStringLiteral("Dos"), QStringLiteral("Sí")}},
                {QStringLiteral("3"), QString(), {QStringLiteral("Tres"), QString()}}});
    const RegisterModel& modelo = lista.model();
    const QStringList estados{QStringLiteral("avi"), QStringLiteral("Sí"), QString()};
    for (int fila = 0; fila < 3; ++fila) {
        const QModelIndex marca = modelo.index(fila, 1);
        EXPECT_TRUE(modelo.data(marca, Qt::DisplayRole).toString().isEmpty()) << fila;
        // The third row has an empty state, so it has no picture, while the first two must have
        // one.
        EXPECT_EQ(modelo.data(marca, Qt::DecorationRole).isValid(), fila < 2) << fila;
        // The list's text still gives the state exactly as loaded, in its own case, although the
        // view is told to draw no text.
        EXPECT_EQ(lista.text(fila, 1), estados[fila]) << fila;
        EXPECT_EQ(lista.text(fila, 0), modelo.row(fila).cells.value(0)) << "other columns as they show";
    }
}

// The small icons and the list show each row's caption whole, a long one before a short last one too:
// each row is as wide as its own caption, not all as wide as one of them.
TEST(RegisterListSmallViews, EveryRowReadsWhole) {
    QPixmap dibujo(16, 16);
    dibujo.fill(Qt::darkBlue);
    for (const auto vista : {RegisterList::View::SmallIcons, RegisterList::View::List}) {
        QWidget ventana;
        ventana.resize(500, 200);
        RegisterList lista(&ventana, {{QStringLiteral("Nombre"), QStringLiteral("N"), 1440}}, false);
        lista.setGeometry(0, 0, 500, 200);
        lista.model().setImages({{QStringLiteral("P"), QIcon(dibujo)}});
        // The long caption comes first and the short one last: a view that gave all rows the width
        // of the last one would cut the first.
        lista.load({{QStringLiteral("1"), QStringLiteral("P"), {QStringLiteral("Administrador del sistema")}},
                    {QStringLiteral("2"), QStringLiteral("P"), {QStringLiteral("Ana")}}});
        lista.setView(vista);
        ventana.show();
        QCoreApplication::processEvents();

        QAbstractItemView* filas = lista.activeView();
        QStyleOptionViewItem opcion;
        opcion.initFrom(filas);
        opcion.widget = filas;
        opcion.font = filas->font();
        // The icon size is asked of the view, so the need is measured with the size this view
        // really uses.
        opcion.decorationSize = filas->iconSize();
        for (int fila = 0; fila < 2; ++fila) {
            const QModelIndex indice = filas->model()->index(fila, 0);
            const int necesita = filas->itemDelegateForIndex(indice)->sizeHint(opcion, indice).width();
            // The rectangle on screen is compared with the delegate's own need, row by row, so a
            // failure names both the view and the row.
            EXPECT_GE(filas->visualRect(indice).width(), necesita)
                << (vista == RegisterList::View::List ? "list" : "small icons") << ", row " << fila;
        }
    }
}

// A row wider than the list comes whole into sight by the list's own scroll bar, in either arrangement of
// the small icons and in the list; the small icons along the top run across again once every row fits.
TEST(RegisterListSmallViews, ARowWiderThanTheListScrollsIntoSight) {
    struct Case {
        const char* name;
        RegisterList::View view;
        RegisterList::Arrangement arrangement;
    };
    const Case casos[] = {
        {"small icons along the top", RegisterList::View::SmallIcons, RegisterList::Arrangement::Top},
        {"small icons to the left", RegisterList::View::SmallIcons, RegisterList::Arrangement::Left},
        {"list", RegisterList::View::List, RegisterList::Arrangement::Top},
    };
    QPixmap dibujo(16, 16);
    dibujo.fill(Qt::darkBlue);
    for (const Case& caso : casos) {
        QWidget ventana;
        ventana.resize(700, 200);
        RegisterList lista(&ventana, {{QStringLiteral("Nombre"), QStringLiteral("N"), 1440}}, false);
        // The list is 200 pixels wide, too narrow for the first caption, and the window is 700,
        // which leaves room to widen the list later.
        lista.setGeometry(0, 0, 200, 200);
        lista.model().setImages({{QStringLiteral("P"), QIcon(dibujo)}});
        lista.load({{QStringLiteral("1"),
                     QStringLiteral("P"),
                     {QStringLiteral("Clientes con su persona de contacto y su teléfono")}},
                    {QStringLiteral("2"), QStringLiteral("P"), {QStringLiteral("Cuentas")}},
                    {QStringLiteral("3"), QStringLiteral("P"), {QStringLiteral("Bancos")}}});
        lista.setView(caso.view);
        lista.arrange(caso.arrangement);
        ventana.show();
        QCoreApplication::processEvents();

        const QAbstractItemView* filas = lista.activeView();
        // The farthest pixel that scrolling can reach: the visible width plus the bar's whole
        // travel. A viewport of 200 with a maximum of 150 reaches 350, and since a rectangle's
        // right edge counts its last pixel, a row may end at 349 at most.
        const int alcance = filas->viewport()->width() + filas->horizontalScrollBar()->maximum();
        for (int fila = 0; fila < 3; ++fila) {
            EXPECT_LE(filas->visualRect(filas->model()->index(fila, 0)).right(), alcance - 1)
                << caso.name << ", row " << fila;
        }
        // Only this arrangement runs its rows across. At 700 pixels all three fit again, so the
        // first two must share one top; a layout still stuck in a single column would put the
        // second below the first.
        if (caso.view == RegisterList::View::SmallIcons &&
            caso.arrangement == RegisterList::Arrangement::Top) {
            lista.setGeometry(0, 0, 700, 200);
            QCoreApplication::processEvents();
            EXPECT_EQ(filas->visualRect(filas->model()->index(1, 0)).top(),
                      filas->visualRect(filas->model()->index(0, 0)).top())
                << "the rows run across once they fit";
        }
    }
}

} // namespace
