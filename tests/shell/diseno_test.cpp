/*
 * Checks what the main window and the report engine take from the database at login, and what the
 * window writes back at exit. The layout lives in the user's ACCUSU row and the print settings and
 * logo in ACCPAR, so a test that needs particular values updates the row before it calls logIn.
 * Saved values are read with column() only after leave(), because the exit is what writes them.
 * Lengths are stored in twips, 15 to a pixel, and compared with the window in pixels. The report
 * engine is reached through reports::motor(), outside the window, so it can be read without one.
 */
#include "principal_fixture.h"
#include <db/recordset.h>
#include <foundation/twips.h>
#include <reports/imprimir.h>
#include <reports/motor.h>
#include <shell/banda_barras.h>
#include <shell/panel_menus.h>
#include <shell/principal.h>
#include <support/deferred_deletes.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QScreen>
#include <QToolBar>

using namespace dovra;
using test::PrincipalTest;

namespace {

// Looks only at toolbar 3, matching the action's object name. Callers dereference the result at
// once, so the key must belong to an action on that bar.
QAction* button(const Principal& principal, const QString& key) {
    for (QAction* action : principal.cbrBarra->barra(3)->actions()) {
        if (action->objectName() == key) {
            return action;
        }
    }
    return nullptr;
}

// The exit leaves deletions pending; they are run here so that the next login does not meet the
// old window. The reference passed in must not be used afterwards.
void leave(Principal& principal) {
    principal.SalirAplicacion();
    test::flushDeferredDeletes();
    QCoreApplication::processEvents();
}

// With no layout set by the test, the size comes to 11385 / 15 = 759 by 7560 / 15 = 504 pixels.
TEST_F(PrincipalTest, ANewUserGetsTheDesignLayoutCentred) {
    Principal& principal = logIn(QStringLiteral("mgarcia"), QStringLiteral("calidad"));

    EXPECT_EQ(principal.size(), QSize(twips(11385), twips(7560)));
    // The available area leaves out desktop panels and docks. The centres may differ by up to 5
    // pixels on each axis.
    const QRect area = principal.screen()->availableGeometry();
    // The frame is known only once the window is shown.
    EXPECT_LE(std::abs(principal.frameGeometry().center().x() - area.center().x()), 5);
    EXPECT_LE(std::abs(principal.frameGeometry().center().y() - area.center().y()), 5);
    // Each band is toolbar, width, and whether it starts a new row: 320, 267 and 133 pixels, all
    // on one row.
    const QList<BandaBarras::Banda> design = {
        {1, twips(4800), false}, {2, twips(4005), false}, {3, twips(1995), false}};
    EXPECT_EQ(principal.cbrBarra->bandas(), design);
    EXPECT_TRUE(button(principal, QStringLiteral("ALI_SUP"))->isChecked());
    EXPECT_TRUE(button(principal, QStringLiteral("VIS_ICO"))->isChecked());
    EXPECT_EQ(principal.lvwSecundario->viewMode(), QListView::IconMode);
}

TEST_F(PrincipalTest, TheLayoutIsSavedAtExitAndRestoredAtTheNextLogin) {
    Principal& first = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    first.move(40, 30);
    first.resize(700, 500);
    // The order, the widths and the row break all differ from the design layout, so a restore that
    // fell back to the design would show.
    const QList<BandaBarras::Banda> bands = {{3, 150, false}, {1, 260, false}, {2, 300, true}};
    ASSERT_TRUE(first.cbrBarra->setBandas(bands));
    button(first, QStringLiteral("ALI_IZQ"))->trigger();
    button(first, QStringLiteral("VIS_LIS"))->trigger();
    // Read back rather than taken as 40, 30, since the window system has the last word on where a
    // window goes.
    const QPoint place = first.pos();
    leave(first);

    // The P columns go by position and hold the toolbar there: toolbar 3 was put first.
    EXPECT_EQ(column(QStringLiteral("SELECT USUNB1P FROM ACCUSU WHERE USU1COD = 'admin'")).toInt(), 3);
    // The W columns go by position too: the second band's 260 pixels are stored as 3900 twips.
    EXPECT_EQ(column(QStringLiteral("SELECT USUNB2W FROM ACCUSU WHERE USU1COD = 'admin'")).toDouble(),
              260 * 15.0);
    EXPECT_EQ(column(QStringLiteral("SELECT USUBB3N FROM ACCUSU WHERE USU1COD = 'admin'")).toString(),
              QStringLiteral("T"));
    EXPECT_EQ(column(QStringLiteral("SELECT USUNWID FROM ACCUSU WHERE USU1COD = 'admin'")).toDouble(),
              700 * 15.0);
    EXPECT_EQ(column(QStringLiteral("SELECT USUNVIS FROM ACCUSU WHERE USU1COD = 'admin'")).toInt(), 2);

    Principal& second = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_NE(&second, nullptr);
    EXPECT_EQ(second.size(), QSize(700, 500));
    EXPECT_EQ(second.pos(), place);
    EXPECT_EQ(second.cbrBarra->bandas(), bands);
    // The first band opens one row and the third, marked as starting a new row, opens the other.
    EXPECT_EQ(second.cbrBarra->filas(), 2);
    EXPECT_TRUE(button(second, QStringLiteral("ALI_IZQ"))->isChecked());
    EXPECT_TRUE(button(second, QStringLiteral("VIS_LIS"))->isChecked());
    EXPECT_EQ(second.lvwSecundario->viewMode(), QListView::ListMode);
    EXPECT_EQ(second.picPrincipal->y(), second.cbrBarra->y() + second.cbrBarra->height())
        << "the panels stand below both rows of the band bar";
}

// The stored 10500 twips must survive an exit at full size, with only the state column telling
// that the window was maximised.
TEST_F(PrincipalTest, AMaximisedExitKeepsTheLastNormalPlace) {
    execute(QStringLiteral(
        "UPDATE ACCUSU SET USUNTOP = 600, USUNLEF = 900, USUNWID = 10500, USUNHEI = 7500, USUNEST = "
        "0, USUNB1W = 4800, USUNB2W = 4005, USUNB3W = 1995, USUNB1P = 1, USUNB2P = 2, USUNB3P = 3, "
        "USUBB2N = 'F', USUBB3N = 'F', USUNALI = 0, USUNVIS = 1 WHERE USU1COD = 'admin'"));
    Principal& first = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(first.size(), QSize(700, 500));
    EXPECT_EQ(first.lvwSecundario->flow(), QListView::LeftToRight)
        << "arrangement 0 is taken as along the top";
    first.showMaximized();
    leave(first);

    EXPECT_EQ(column(QStringLiteral("SELECT USUNEST FROM ACCUSU WHERE USU1COD = 'admin'")).toInt(), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT USUNWID FROM ACCUSU WHERE USU1COD = 'admin'")).toDouble(),
              10500.0);
    // The 0 set above was read as along the top, and is written back as 2.
    EXPECT_EQ(column(QStringLiteral("SELECT USUNALI FROM ACCUSU WHERE USU1COD = 'admin'")).toInt(), 2);
}

// A saved layout in which one column is Null: that column leaves its part as it was, and every other column
// is applied.
class LayoutWithANull : public PrincipalTest, public testing::WithParamInterface<const char*> {};

// The row is filled completely and then one column is emptied, so any other value that is missing
// can only be due to that Null.
TEST_P(LayoutWithANull, AppliesEveryColumnThatHoldsAValue) {
    const QString nulled = QString::fromLatin1(GetParam());
    execute(QStringLiteral(
        "UPDATE ACCUSU SET USUNTOP = 600, USUNLEF = 900, USUNWID = 10500, USUNHEI = 7500, USUNEST = 0, "
        "USUNB1W = 2400, USUNB2W = 3000, USUNB3W = 3600, USUNB1P = 3, USUNB2P = 1, USUNB3P = 2, "
        "USUBB2N = 'F', USUBB3N = 'T', USUNALI = 1, USUNVIS = 2 WHERE USU1COD = 'jlopez'"));
    // A column name cannot be a bound value, so it goes into the statement's text; it comes from
    // the fixed list below.
    execute(QStringLiteral("UPDATE ACCUSU SET %1 = NULL WHERE USU1COD = 'jlopez'").arg(nulled));
    Principal& principal = logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));

    EXPECT_TRUE(responder.shown().isEmpty()) << "nothing to report";
    EXPECT_TRUE(principal.isVisible());
    const auto applied = [&nulled](const char* column) { return nulled != QLatin1String(column); };
    if (applied("USUNTOP")) {
        EXPECT_EQ(principal.geometry().y(), twips(600));
    }
    if (applied("USUNLEF")) {
        EXPECT_EQ(principal.geometry().x(), twips(900));
    }
    // Checked without a condition because the width column is not among the parameters.
    EXPECT_EQ(principal.width(), twips(10500));
    if (applied("USUNHEI")) {
        EXPECT_EQ(principal.height(), twips(7500));
    }
    const QList<BandaBarras::Banda> bandas = principal.cbrBarra->bandas();
    const int widths[] = {2400, 3000, 3600};
    // With USUNB2P Null, positions 1 and 3 hold toolbars 3 and 2, which leaves toolbar 1 for
    // position 2. The order is therefore 3, 1, 2 in every case.
    for (int position = 0; position < 3; ++position) {
        EXPECT_EQ(bandas[position].barra, (QList<int>{3, 1, 2}[position])) << "a toolbar left unnamed "
                                                                              "takes the one nobody holds";
        if (applied(QStringLiteral("USUNB%1W").arg(position + 1).toLatin1().constData())) {
            EXPECT_EQ(bandas[position].ancho, twips(widths[position])) << position;
        }
    }
    // The stored value is T, so a Null shows as the third band staying on the same row.
    EXPECT_EQ(bandas[2].nuevaFila, applied("USUBB3N"));
    EXPECT_EQ(button(principal, QStringLiteral("ALI_IZQ"))->isChecked(), applied("USUNALI"));
    EXPECT_EQ(button(principal, QStringLiteral("VIS_LIS"))->isChecked(), applied("USUNVIS"));
}

INSTANTIATE_TEST_SUITE_P(Columns, LayoutWithANull,
                         testing::Values("USUNTOP", "USUNLEF", "USUNHEI", "USUNEST", "USUNB1W", "USUNB3W",
                                         "USUNB1P", "USUNB2P", "USUBB3N", "USUNALI", "USUNVIS"));

// An empty QVariant is bound as Null, which is how a case asks for the value used when the column
// holds nothing.
struct PrintCase {
    QVariant header;
    QVariant margin;
    int expectedHeader;
    int expectedMargin;
};

// GoogleTest finds this by the argument's type and uses it to describe a case, for example
// 2800_1500.
void PrintTo(const PrintCase& c, std::ostream* out) {
    *out << c.expectedHeader << "_" << c.expectedMargin;
}

class PrintParameters : public PrincipalTest, public testing::WithParamInterface<PrintCase> {};

TEST_P(PrintParameters, ComeFromTheParameterRowAtLogin) {
    execute(QStringLiteral("UPDATE ACCPAR SET PARNALC = ?, PARNMIN = ?"),
            {GetParam().header, GetParam().margin});
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(reports::motor().lonAlturaCabecera, GetParam().expectedHeader);
    EXPECT_EQ(reports::motor().lonMargenInferior, GetParam().expectedMargin);
}

// The middle case shows that the two columns are independent: a header of 3000 is taken while the
// Null margin still gives 1500.
INSTANTIATE_TEST_SUITE_P(Cases, PrintParameters,
                         testing::Values(PrintCase{QVariant(), QVariant(), 2800, 1500},
                                         PrintCase{3000, QVariant(), 3000, 1500},
                                         PrintCase{2400, 1200, 2400, 1200}));

// PNG loses nothing, so the picture can be compared pixel for pixel. Both sides must be in the
// same format, since decoding may choose another.
TEST_F(PrincipalTest, TheStoredLogoIsLoadedIntoTheReportEngine) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    execute(QStringLiteral("UPDATE ACCPAR SET PARCLOG = ?, PARCLOL = ?"), {bytes, bytes.size()});

    logIn(QStringLiteral("admin"), QStringLiteral("admin"));

    EXPECT_EQ(reports::motor().imgLogo.imagen().convertToFormat(QImage::Format_RGB32), logo);
}

// The engine's logo is emptied first, so a null image at the end shows that the failed load put
// nothing there. The length 9 matches the bytes stored.
TEST_F(PrincipalTest, BytesThatAreNoPictureAreReportedAndTheLogoKept) {
    reports::motor().imgLogo = QImage();
    execute(QStringLiteral("UPDATE ACCPAR SET PARCLOG = ?, PARCLOL = 9"), {QByteArray("no imagen")});
    // Queued before the login, because the message comes up while logIn is still running.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));

    logIn(QStringLiteral("admin"), QStringLiteral("admin"));

    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Error inesperado. Se ha producido un error al cargar el logotipo de impresión."));
    EXPECT_TRUE(reports::motor().imgLogo.imagen().isNull());
}

} // namespace
