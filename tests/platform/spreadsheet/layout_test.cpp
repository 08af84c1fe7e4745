#include "spreadsheet_fixture.h"

using namespace dovra::spreadsheet;
using dovra::spreadsheet::test::at;
using dovra::spreadsheet::test::reread;

namespace {

struct ColorCase {
    int index;
    const char* color;
};

class PaletteColors : public testing::TestWithParam<ColorCase> {};

TEST_P(PaletteColors, FillTheRangeAndSurviveSaving) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    EXPECT_TRUE(sheet.setText(at("A1"), QStringLiteral("Código")).ok());
    ASSERT_TRUE(sheet.setFillColorIndex(QStringLiteral("A1:Q1"), GetParam().index).ok());
    Workbook again = reread(workbook);
    const Worksheet& read = *again.sheet(0);
    EXPECT_EQ(read.fillColor(at("A1")), QString::fromLatin1(GetParam().color));
    EXPECT_EQ(read.fillColor(at("Q1")), QString::fromLatin1(GetParam().color));
    EXPECT_EQ(read.fillColor(at("R1")), QString());
    EXPECT_EQ(read.fillColor(at("A2")), QString());
    EXPECT_EQ(read.text(at("A1")), QStringLiteral("Código"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PaletteColors,
                         testing::Values(ColorCase{37, "#99CCFF"}, ColorCase{15, "#C0C0C0"},
                                         ColorCase{1, "#000000"}, ColorCase{56, "#333333"}));

TEST(FillColors, OutsideThePaletteAreErrors) {
    Workbook workbook = Workbook::create();
    EXPECT_FALSE(workbook.sheet(0)->setFillColorIndex(QStringLiteral("A1"), 0).ok());
    EXPECT_FALSE(workbook.sheet(0)->setFillColorIndex(QStringLiteral("A1"), 57).ok());
    EXPECT_FALSE(workbook.sheet(0)->setFillColorIndex(QStringLiteral("A1:XFD1048575"), 37).ok());
}

TEST(FillColors, OfWholeColumnsReachNewCells) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    ASSERT_TRUE(sheet.setFillColorIndex(QStringLiteral("B:C"), 15).ok());
    EXPECT_TRUE(sheet.setText(at("C40"), QStringLiteral("nuevo")).ok());
    EXPECT_EQ(reread(workbook).sheet(0)->fillColor(at("C40")), QStringLiteral("#C0C0C0"));
}

TEST(ColumnWidths, ApplyToWholeColumnsAndKeepTheirNeighbours) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    ASSERT_TRUE(sheet.setColumnWidth(QStringLiteral("A:E"), 12).ok());
    ASSERT_TRUE(sheet.setColumnWidth(QStringLiteral("B:C"), 30).ok());
    ASSERT_TRUE(sheet.setColumnWidth(QStringLiteral("O1"), 30).ok());
    EXPECT_FALSE(sheet.setColumnWidth(QStringLiteral("A:A"), 256).ok());
    Workbook again = reread(workbook);
    const Worksheet& read = *again.sheet(0);
    EXPECT_EQ(read.columnWidth(1), 12.0);
    EXPECT_EQ(read.columnWidth(2), 30.0);
    EXPECT_EQ(read.columnWidth(3), 30.0);
    EXPECT_EQ(read.columnWidth(4), 12.0);
    EXPECT_EQ(read.columnWidth(15), 30.0);
    EXPECT_EQ(read.columnWidth(16), std::nullopt);
}

TEST(AutoFit, WidensToTheLongestTextAndHeightensForLineBreaks) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    EXPECT_TRUE(sheet.setText(at("A1"), QStringLiteral("ab")).ok());
    EXPECT_TRUE(sheet.setText(at("B1"), QStringLiteral("Un nombre de proveedor bastante largo")).ok());
    EXPECT_TRUE(sheet.setText(at("B2"), QStringLiteral("corto")).ok());
    EXPECT_TRUE(sheet.setText(at("A3"), QStringLiteral("primera\nsegunda\ntercera")).ok());
    EXPECT_TRUE(sheet.setText(at("C1"), QStringLiteral("fuera del rango de columnas")).ok());
    ASSERT_TRUE(sheet.autoFitColumns(QStringLiteral("A:B")).ok());
    ASSERT_TRUE(sheet.autoFitRows(QStringLiteral("A:B")).ok());
    const double narrow = sheet.columnWidth(1).value_or(0);
    const double wide = sheet.columnWidth(2).value_or(0);
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, 4 * narrow);
    EXPECT_LE(wide, 255);
    EXPECT_EQ(sheet.columnWidth(3), std::nullopt);
    const double single = sheet.rowHeight(1).value_or(0);
    EXPECT_GT(single, 8);
    EXPECT_GT(sheet.rowHeight(3).value_or(0), 2.5 * single);
    EXPECT_FALSE(sheet.autoFitColumns(QStringLiteral("A1:")).ok());
}

} // namespace
