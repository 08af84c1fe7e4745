#include "spreadsheet_fixture.h"

using namespace dovra::spreadsheet;
using dovra::spreadsheet::test::at;
using dovra::spreadsheet::test::fixturePath;
using dovra::spreadsheet::test::reread;

namespace {

QString band(int row) {
    return QStringLiteral("A%1:C%1").arg(row);
}

// Fills the template's band row 3 (markers in A3:C3) once per item, as the template exports do: copy the
// band, put the copy in the next row unless it is the last item, then replace the markers in place.
void fill(Worksheet& sheet, int items, BandMode mode) {
    int row = 3;
    for (int item = 0; item < items; ++item) {
        if (item < items - 1) {
            ASSERT_TRUE(sheet.copyBand(band(row), QStringLiteral("A%1").arg(row + 1), mode).ok());
        }
        const QString code = QStringLiteral("%1").arg(item + 1, 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(sheet.replace(QStringLiteral("[CÓDIGO]"), code, band(row)).ok());
        ASSERT_TRUE(
            sheet.replace(QStringLiteral("[NOMBRE]"), QStringLiteral("Proveedor %1").arg(item + 1), band(row))
                .ok());
        ASSERT_TRUE(
            sheet.replace(QStringLiteral("[FECHA ALTA]"), QStringLiteral("14/12/2026"), band(row)).ok());
        ++row;
    }
}

void expectFilledTemplate(Worksheet& sheet, int items) {
    for (int item = 0; item < items; ++item) {
        const int row = 3 + item;
        ASSERT_EQ(sheet.text({row, 1}), QStringLiteral("%1").arg(item + 1, 4, 10, QLatin1Char('0'))) << row;
        ASSERT_EQ(sheet.text({row, 2}), QStringLiteral("Nombre: Proveedor %1").arg(item + 1)) << row;
        ASSERT_EQ(sheet.text({row, 3}), QStringLiteral("14/12/2026")) << row;
    }
    auto marker = sheet.find(QStringLiteral("["), QStringLiteral("A1:IV2000"), at("A1"));
    ASSERT_TRUE(marker.ok());
    EXPECT_FALSE(marker.value().has_value()) << marker.value()->address().toStdString();
    const int below = 3 + items;
    // What stood below the band within its columns moved down with its formula, merged area and height.
    EXPECT_EQ(sheet.text({below, 1}), QStringLiteral("Total"));
    EXPECT_EQ(sheet.text({below + 1, 1}), QStringLiteral("Notas al pie"));
    EXPECT_EQ(sheet.mergedArea({below + 1, 2}), CellRange::parse(QStringLiteral("A%1:C%1").arg(below + 1)));
    EXPECT_EQ(sheet.rowHeight(below + 1), 30.0);
    EXPECT_NE(sheet.rowHeight(3), 30.0);
    // References to the cells that moved follow them; the total's range ends above the insertions and stays.
    auto footer = sheet.find(QStringLiteral("=A%1").arg(below + 1), QStringLiteral("A1:IV2000"), at("A1"));
    ASSERT_TRUE(footer.ok());
    EXPECT_EQ(footer.value(), at("D1"));
    auto total = sheet.find(QStringLiteral("=COUNTA(A3:A3)"), QStringLiteral("A1:IV2000"), at("A1"));
    ASSERT_TRUE(total.ok());
    EXPECT_EQ(total.value(), (CellPosition{below, 2}));
    // A cell right of the band's columns stays where it was.
    EXPECT_EQ(sheet.text(at("E4")), QStringLiteral("fuera"));
}

TEST(TemplateBands, AThousandRowsAreInsertedInOrder) {
    auto workbook = Workbook::createFromTemplate(fixturePath(QStringLiteral("plantilla.xltx")));
    ASSERT_TRUE(workbook.ok()) << workbook.status().description().toStdString();
    fill(*workbook->sheet(0), 1000, BandMode::Insert);
    expectFilledTemplate(*workbook->sheet(0), 1000);
    Workbook again = reread(workbook.value());
    expectFilledTemplate(*again.sheet(0), 1000);
}

TEST(TemplateBands, OneItemIsFilledInPlace) {
    auto workbook = Workbook::createFromTemplate(fixturePath(QStringLiteral("plantilla.xltx")));
    ASSERT_TRUE(workbook.ok());
    fill(*workbook->sheet(0), 1, BandMode::Insert);
    expectFilledTemplate(*workbook->sheet(0), 1);
}

TEST(TemplateBands, PastingOverwritesOnlyTheBandColumns) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    EXPECT_TRUE(sheet.setText(at("A3"), QStringLiteral("[CÓDIGO]")).ok());
    EXPECT_TRUE(sheet.setText(at("B3"), QStringLiteral("[NOMBRE]")).ok());
    EXPECT_TRUE(sheet.setText(at("A4"), QStringLiteral("debajo")).ok());
    EXPECT_TRUE(sheet.setText(at("D4"), QStringLiteral("otra columna")).ok());
    EXPECT_TRUE(sheet.setText(at("A6"), QStringLiteral("lejos")).ok());
    ASSERT_TRUE(sheet.copyBand(QStringLiteral("A3:B3"), QStringLiteral("A4"), BandMode::Paste).ok());
    EXPECT_EQ(sheet.text(at("A4")), QStringLiteral("[CÓDIGO]"));
    EXPECT_EQ(sheet.text(at("B4")), QStringLiteral("[NOMBRE]"));
    EXPECT_EQ(sheet.text(at("D4")), QStringLiteral("otra columna"));
    EXPECT_EQ(sheet.text(at("A6")), QStringLiteral("lejos"));
    EXPECT_EQ(sheet.text(at("A5")), QString());
}

TEST(TemplateBands, InsertingMovesOnlyTheBandColumns) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    EXPECT_TRUE(sheet.setText(at("B3"), QStringLiteral("banda")).ok());
    EXPECT_TRUE(sheet.setText(at("B4"), QStringLiteral("debajo")).ok());
    EXPECT_TRUE(sheet.setText(at("A4"), QStringLiteral("izquierda")).ok());
    EXPECT_TRUE(sheet.setNumber(at("B5"), 2).ok());
    EXPECT_TRUE(sheet.setText(at("D9"), QStringLiteral("=suma")).ok());
    ASSERT_TRUE(sheet.copyBand(QStringLiteral("B3:C3"), QStringLiteral("B4"), BandMode::Insert).ok());
    EXPECT_EQ(sheet.text(at("B4")), QStringLiteral("banda"));
    EXPECT_EQ(sheet.text(at("B5")), QStringLiteral("debajo"));
    EXPECT_EQ(sheet.text(at("B6")), QStringLiteral("2"));
    EXPECT_EQ(sheet.text(at("A4")), QStringLiteral("izquierda"));
    EXPECT_EQ(sheet.text(at("D9")), QStringLiteral("=suma"));
}

TEST(TemplateBands, CopiedFormulasMoveTheirRelativeReferences) {
    // The template holds =COUNTA(A3:A3) in B4.
    auto templateBook = Workbook::createFromTemplate(fixturePath(QStringLiteral("plantilla.xltx")));
    ASSERT_TRUE(templateBook.ok());
    Worksheet& sheet = *templateBook->sheet(0);
    ASSERT_TRUE(sheet.copyBand(QStringLiteral("A4:C4"), QStringLiteral("A10"), BandMode::Paste).ok());
    auto copied = sheet.find(QStringLiteral("=COUNTA(A9:A9)"), QStringLiteral("A1:C20"), at("A1"));
    ASSERT_TRUE(copied.ok());
    EXPECT_EQ(copied.value(), at("B10"));
}

TEST(TemplateBands, RefusedWhereAMergedAreaWouldBeSplit) {
    auto templateBook = Workbook::createFromTemplate(fixturePath(QStringLiteral("plantilla.xltx")));
    ASSERT_TRUE(templateBook.ok());
    Worksheet& sheet = *templateBook->sheet(0);
    // The merged area A5:C5 reaches column C, outside a band of A and B only.
    const Status status = sheet.copyBand(QStringLiteral("A3:B3"), QStringLiteral("A4"), BandMode::Insert);
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.description().contains(QStringLiteral("A5:C5")));
    EXPECT_EQ(sheet.text(at("A4")), QStringLiteral("Total"));
    EXPECT_EQ(sheet.text(at("A5")), QStringLiteral("Notas al pie"));
}

// Once a formula's references have been looked at, later insertions rewrite it only when they push down a
// row it names; one that was edited since, or that moved below an insertion, must still follow.
TEST(TemplateBands, FormulasFollowEveryLaterInsertion) {
    auto templateBook = Workbook::createFromTemplate(fixturePath(QStringLiteral("plantilla.xltx")));
    ASSERT_TRUE(templateBook.ok());
    Worksheet& sheet = *templateBook->sheet(0);
    const auto formulaAt = [&](const char* formula) {
        auto found = sheet.find(QString::fromLatin1(formula), QStringLiteral("A1:IV200"), at("A1"));
        EXPECT_TRUE(found.ok());
        return found.ok() && found.value() ? found.value()->address() : QString();
    };
    const auto insertBandAt = [&](int row) {
        ASSERT_TRUE(sheet.copyBand(band(3), QStringLiteral("A%1").arg(row), BandMode::Insert).ok());
    };
    // The total row's =COUNTA(A3:A3) pasted into row 20 names row 19.
    ASSERT_TRUE(sheet.copyBand(QStringLiteral("A4:C4"), QStringLiteral("A20"), BandMode::Paste).ok());
    ASSERT_EQ(formulaAt("=COUNTA(A19:A19)"), QStringLiteral("B20"));

    insertBandAt(30); // below everything it names: nothing changes
    EXPECT_EQ(formulaAt("=COUNTA(A19:A19)"), QStringLiteral("B20"));
    insertBandAt(15); // above the row it names: the reference and the cell move
    EXPECT_EQ(formulaAt("=COUNTA(A20:A20)"), QStringLiteral("B21"));
    insertBandAt(21); // at the cell itself: the cell moves, its reference above stays
    EXPECT_EQ(formulaAt("=COUNTA(A20:A20)"), QStringLiteral("B22"));

    ASSERT_TRUE(
        sheet.replace(QStringLiteral("A20:A20"), QStringLiteral("A40:A40"), QStringLiteral("B22")).ok());
    insertBandAt(30); // the edited formula now names row 40
    EXPECT_EQ(formulaAt("=COUNTA(A41:A41)"), QStringLiteral("B22"));
}

class InvalidBandAddresses : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(InvalidBandAddresses, AreErrors) {
    Workbook workbook = Workbook::create();
    const auto& [source, destination] = GetParam();
    EXPECT_FALSE(
        workbook.sheet(0)
            ->copyBand(QString::fromLatin1(source), QString::fromLatin1(destination), BandMode::Insert)
            .ok());
}

// A template without markers leaves the band's columns empty: the addresses made from them are invalid.
INSTANTIATE_TEST_SUITE_P(Cases, InvalidBandAddresses,
                         testing::Values(std::pair{"0:0", "1"}, std::pair{":0", "A1"}, std::pair{"A3:C3", ""},
                                         std::pair{"A1:XFD1", "B2"}, std::pair{"A1:A2", "A1048576"},
                                         std::pair{"A:Z", "A2"}));

} // namespace
