/*
 * Checks how a worksheet's find, replace and replaceCells walk an area, fold case and treat the
 * text they put in. Each test fills the first sheet of a new workbook, runs the search or the
 * replacement, and compares the cell found or the text left behind. Find starts after a given cell
 * and goes round the area, replace changes the matches inside a text, and replaceCells gives a
 * matching cell a whole new text.
 */
#include "spreadsheet_fixture.h"

using namespace dovra::spreadsheet;
using dovra::spreadsheet::test::at;

namespace {

// FF is column 162 (6 * 26 + 6), so FG1 and A101, used below, lie just one column and one row
// outside.
const QString kSearchArea = QStringLiteral("A1:FF100");

// A failed search is recorded before it becomes nullopt, so a test that expects no match cannot
// pass on an error. EXPECT is used because gtest's ASSERT cannot leave a function that returns a
// value.
std::optional<CellPosition> find(const Worksheet& sheet, const QString& what, const CellPosition& after,
                                 const QString& area = kSearchArea) {
    auto found = sheet.find(what, area, after);
    EXPECT_TRUE(found.ok());
    return found.ok() ? found.value() : std::nullopt;
}

// Columns go by number, not by letter: AA is 27 and comes after C. From A1 the order is B5, C2,
// C5, AA5, each column downwards, and from AA5 the search passes the end of the area and meets B5
// again.
TEST(Find, GoesColumnByColumnAndWrapsAround) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    for (const char* cell : {"AA5", "C5", "B5", "C2"}) {
        EXPECT_TRUE(sheet.setText(at(cell), QStringLiteral("x [NOMBRE] y")).ok());
    }
    EXPECT_EQ(find(sheet, QStringLiteral("[nombre]"), at("A1")), at("B5"));
    EXPECT_EQ(find(sheet, QStringLiteral("[nombre]"), at("B5")), at("C2"));
    EXPECT_EQ(find(sheet, QStringLiteral("[nombre]"), at("C2")), at("C5"));
    EXPECT_EQ(find(sheet, QStringLiteral("[nombre]"), at("C5")), at("AA5"));
    EXPECT_EQ(find(sheet, QStringLiteral("[nombre]"), at("AA5")), at("B5"));
}

// While A1 is the only match, the search goes round the whole area and comes back to its own
// start. Once A2 matches too, it is met first.
TEST(Find, ReachesTheStartingCellLast) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    EXPECT_TRUE(sheet.setText(at("A1"), QStringLiteral("[CÓDIGO]")).ok());
    EXPECT_EQ(find(sheet, QStringLiteral("[código]"), at("A1")), at("A1"));
    EXPECT_TRUE(sheet.setText(at("A2"), QStringLiteral("[CÓDIGO]")).ok());
    EXPECT_EQ(find(sheet, QStringLiteral("[CÓDIGO]"), at("A1")), at("A2"));
}

TEST(Find, LooksOnlyInsideTheArea) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    EXPECT_TRUE(sheet.setText(at("A101"), QStringLiteral("[CP]")).ok());
    EXPECT_TRUE(sheet.setText(at("FG1"), QStringLiteral("[CP]")).ok());
    EXPECT_EQ(find(sheet, QStringLiteral("[CP]"), at("A1")), std::nullopt);
    // The wider area takes in both cells; A101 wins because column A is walked to its end before
    // FG.
    EXPECT_EQ(find(sheet, QStringLiteral("[CP]"), at("A1"), QStringLiteral("A1:IV101")), at("A101"));
    // A range that cannot be read is an error, not an empty result. The sheet is called directly
    // because the helper would count that error as a failure.
    EXPECT_FALSE(sheet.find(QStringLiteral("[CP]"), QStringLiteral(":0"), at("A1")).ok());
}

TEST(Find, SeesNumbersAndDatesAsShown) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    EXPECT_TRUE(sheet.setNumber(at("B2"), 1234.5).ok());
    EXPECT_TRUE(sheet.setDate(at("C3"), QDate(2026, 12, 14)).ok());
    // The search looks at the shown text, so a part of it is enough: 1234.5 reads "1234,5" and
    // holds "4,5".
    EXPECT_EQ(find(sheet, QStringLiteral("4,5"), at("A1")), at("B2"));
    EXPECT_EQ(find(sheet, QStringLiteral("14/12"), at("A1")), at("C3"));
}

TEST(Replace, KeepsTheSurroundingTextAndStaysText) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    EXPECT_TRUE(sheet.setText(at("A1"), QStringLiteral("Nombre: [NOMBRE] (alta [nombre])")).ok());
    EXPECT_TRUE(sheet.setText(at("B1"), QStringLiteral("[TOTAL]")).ok());
    EXPECT_TRUE(sheet.setText(at("A2"), QStringLiteral("[NOMBRE] fuera del rango")).ok());
    // One call replaces both markers of A1, whatever their case.
    ASSERT_TRUE(
        sheet.replace(QStringLiteral("[Nombre]"), QStringLiteral("Ana"), QStringLiteral("A1:B1")).ok());
    ASSERT_TRUE(
        sheet.replace(QStringLiteral("[TOTAL]"), QStringLiteral("=1+1"), QStringLiteral("A1:B1")).ok());
    EXPECT_EQ(sheet.text(at("A1")), QStringLiteral("Nombre: Ana (alta Ana)"));
    // The new text looks like a formula, but the cell must stay text and not become a sum that
    // shows 2.
    EXPECT_EQ(sheet.value(at("B1")).kind, CellKind::Text);
    EXPECT_EQ(sheet.text(at("B1")), QStringLiteral("=1+1"));
    EXPECT_EQ(sheet.text(at("A2")), QStringLiteral("[NOMBRE] fuera del rango"));
    EXPECT_FALSE(sheet.replace(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("A")).ok());
}

struct FoldingCase {
    const char* text;
    const char* what;
    const char* expected;
};

class ReplaceFolding : public testing::TestWithParam<FoldingCase> {};

// Case is folded alike whether the text and the marker are plain ASCII or not: the Kelvin sign is a "k"
// and the long s an "s" to the comparison, as they are to the find.
TEST_P(ReplaceFolding, MatchesAsTheFindDoes) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    ASSERT_TRUE(sheet.setText(at("B2"), QString::fromUtf8(GetParam().text)).ok());
    ASSERT_TRUE(
        sheet.replace(QString::fromUtf8(GetParam().what), QStringLiteral("#"), QStringLiteral("A1:C3")).ok());
    EXPECT_EQ(sheet.text(at("B2")), QString::fromUtf8(GetParam().expected));
}

// Only case is folded, not accents: [CÓDIGO] matches [código] but leaves [codigo]. The brackets
// belong to the marker, so the CASA before [casa] stays.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceFolding,
                         testing::Values(FoldingCase{"CASA [casa]", "[Casa]", "CASA #"},
                                         FoldingCase{"Código [codigo]", "[CODIGO]", "Código #"},
                                         FoldingCase{"[código]", "[CÓDIGO]", "#"},
                                         FoldingCase{"[codigo]", "[CÓDIGO]", "[codigo]"},
                                         FoldingCase{"kilo", "\u212Ailo", "#"},
                                         FoldingCase{"casa", "ca\u017Fa", "#"}));

// A1 loses its label as well, since the whole text goes and not just the marker. The new text
// holds the marker again, so each cell must be given it once and not searched anew.
TEST(ReplaceCells, GivesTheWholeCellOnceEvenWhenTheTextHoldsTheMarker) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    EXPECT_TRUE(sheet.setText(at("A1"), QStringLiteral("Descripción: [DESCRIPCIÓN]")).ok());
    EXPECT_TRUE(sheet.setText(at("C7"), QStringLiteral("[descripción]")).ok());
    ASSERT_TRUE(sheet
                    .replaceCells(QStringLiteral("[DESCRIPCIÓN]"),
                                  QStringLiteral("Texto con [DESCRIPCIÓN] dentro"),
                                  QStringLiteral("A1:IV100"))
                    .ok());
    EXPECT_EQ(sheet.text(at("A1")), QStringLiteral("Texto con [DESCRIPCIÓN] dentro"));
    EXPECT_EQ(sheet.text(at("C7")), QStringLiteral("Texto con [DESCRIPCIÓN] dentro"));
}

} // namespace
