/*
 * Builds workbooks in memory, sends them through bytes or a file and back, and checks what the
 * reader then reports. The tests write cells through Worksheet and compare kind, text or number on
 * the workbook read back, so a mistake in either the writer or the reader shows. Where a test
 * needs markup or parts of its own, it takes a workbook's package through ZipPackage, puts the
 * part in and opens the result. Expected texts follow Spanish display: decimal comma, day before
 * month, VERDADERO and FALSO.
 */
#include "spreadsheet_fixture.h"
#include <spreadsheet/zip_package.h>

#include <QFile>
#include <QTemporaryDir>
#include <limits>

using namespace dovra::spreadsheet;
using dovra::spreadsheet::test::at;
using dovra::spreadsheet::test::fixturePath;
using dovra::spreadsheet::test::reread;

namespace {

TEST(NewWorkbook, HasOneEmptySheetHoja1) {
    Workbook workbook = Workbook::create();
    EXPECT_EQ(workbook.sheetNames(), QStringList{QStringLiteral("Hoja1")});
    ASSERT_NE(workbook.sheet(QStringLiteral("Hoja1")), nullptr);
    // Sheet names match without regard to case, so hoja1 finds the very sheet at index 0. Indexes
    // start at 0; with one sheet, index 1 is past the end and gives null instead of failing.
    EXPECT_EQ(workbook.sheet(QStringLiteral("hoja1")), workbook.sheet(0));
    EXPECT_EQ(workbook.sheet(1), nullptr);
    // A sheet without written cells has no used range at all, which callers must tell apart from a
    // range of one cell.
    EXPECT_FALSE(workbook.sheet(0)->usedRange());
    Workbook again = reread(workbook);
    EXPECT_EQ(again.sheetNames(), QStringList{QStringLiteral("Hoja1")});
}

// Parameters are UTF-8 bytes that the test turns into a QString. It checks the kind as well as the
// text, because a value stored as a number or a formula could still show similar characters.
class WrittenTexts : public testing::TestWithParam<const char*> {};

// User text is stored as text whatever it looks like, and comes back unchanged.
TEST_P(WrittenTexts, ComeBackAsTheSameText) {
    const QString text = QString::fromUtf8(GetParam());
    Workbook workbook = Workbook::create();
    ASSERT_TRUE(workbook.sheet(0)->setText(at("B3"), text).ok());
    Workbook again = reread(workbook);
    const CellValue value = again.sheet(0)->value(at("B3"));
    EXPECT_EQ(value.kind, CellKind::Text);
    EXPECT_EQ(value.text, text);
}

// The cases are texts that a guess at the type or careless XML would change: 0010 would lose its
// zeros as a number, =1+2 would become a formula, and outer spaces or a carriage return can vanish
// in XML parsing. XML 1.0 cannot hold the characters 0x01 and 0x1F directly, so they need an
// escape. _x000D_ typed by the user has the form of such an escape and must not come back as a
// carriage return.
INSTANTIATE_TEST_SUITE_P(Cases, WrittenTexts,
                         testing::Values("0010", "=1+2", "+34 600 123 456", "-5", "@usuario", "  espacios  ",
                                         "línea\nsegunda", "con\ttabulador", "retorno\r\nde carro",
                                         "control\x01\x1f", "_x000D_ tal cual", "Ñandú ÁÉÍÓÚ €",
                                         "<b>&amp;</b>", ""));

TEST(WrittenValues, NumbersAndDatesKeepTheirKind) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    ASSERT_TRUE(sheet.setNumber(at("A1"), 1234.5).ok());
    ASSERT_TRUE(sheet.setNumber(at("A2"), 600123456).ok());
    ASSERT_TRUE(sheet.setDate(at("A3"), QDate(2026, 12, 14)).ok());
    ASSERT_TRUE(sheet.setDate(at("A4"), QDate(1850, 1, 1)).ok());
    // The four refused writes cover a number that is not finite, an invalid date, row 0 (rows
    // count from 1) and a text of 32768 characters, one more than the 32767 a cell can hold. They
    // aim at cells that the checks below expect to find untouched.
    EXPECT_FALSE(sheet.setNumber(at("A5"), std::numeric_limits<double>::quiet_NaN()).ok());
    EXPECT_FALSE(sheet.setDate(at("A5"), QDate()).ok());
    EXPECT_FALSE(sheet.setText(CellPosition{0, 1}, QStringLiteral("x")).ok());
    EXPECT_FALSE(sheet.setText(at("A6"), QString(32768, u'x')).ok());

    Workbook again = reread(workbook);
    const Worksheet& read = *again.sheet(0);
    EXPECT_EQ(read.value(at("A1")).kind, CellKind::Number);
    // The text of a number has a decimal comma and no thousands separator, so 1234.5 reads 1234,5
    // and a nine-digit number keeps its plain digits.
    EXPECT_EQ(read.text(at("A1")), QStringLiteral("1234,5"));
    EXPECT_EQ(read.text(at("A2")), QStringLiteral("600123456"));
    EXPECT_EQ(read.value(at("A3")).kind, CellKind::Date);
    EXPECT_EQ(read.text(at("A3")), QStringLiteral("14/12/2026"));
    // Before the first day a workbook can hold, the date is written as its text.
    EXPECT_EQ(read.value(at("A4")).kind, CellKind::Text);
    EXPECT_EQ(read.text(at("A4")), QStringLiteral("01/01/1850"));
    EXPECT_EQ(read.value(at("A5")).kind, CellKind::Empty);
    EXPECT_EQ(read.text(at("Z99")), QString());
    // The range ends at A4 because the refused writes to A5 and A6 left no cell behind. Reading
    // Z99, outside it, gives an empty text and no error.
    EXPECT_EQ(read.usedRange(), CellRange::parse(QStringLiteral("A1:A4")));
}

TEST(WrittenValues, OverwritingKeepsTheCellFormat) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    ASSERT_TRUE(sheet.setFillColorIndex(QStringLiteral("A1"), 37).ok());
    // A date needs a number format of its own, so the writer has to change the cell's style here.
    // It must carry the fill over into the new style, and again when the text replaces the date.
    ASSERT_TRUE(sheet.setDate(at("A1"), QDate(2026, 1, 2)).ok());
    ASSERT_TRUE(sheet.setText(at("A1"), QStringLiteral("texto")).ok());
    EXPECT_EQ(sheet.fillColor(at("A1")), QStringLiteral("#99CCFF"));
    EXPECT_EQ(reread(workbook).sheet(0)->fillColor(at("A1")), QStringLiteral("#99CCFF"));
}

TEST(StoredValues, BooleansAndErrorsReadAsShown) {
    Workbook workbook = Workbook::create();
    // The package of a new workbook supplies sound surrounding parts, and replacing its sheet part
    // lets the test use cell types and markup chosen by hand.
    auto package = ZipPackage::read(workbook.toData().value());
    package->put(QStringLiteral("xl/worksheets/sheet1.xml"),
                 "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                 "<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>0</v></c>"
                 "<c r=\"C1\" t=\"e\"><v>#N/A</v></c><c r=\"D1\" t=\"d\"><v>2026-12-14</v></c>"
                 "<c r=\"E1\"><f>A1</f></c></row></sheetData></worksheet>");
    auto read = Workbook::openData(package->write().value());
    ASSERT_TRUE(read.ok()) << read.status().description().toStdString();
    const Worksheet& sheet = *read->sheet(0);
    EXPECT_EQ(sheet.text(at("A1")), QStringLiteral("VERDADERO"));
    EXPECT_EQ(sheet.text(at("B1")), QStringLiteral("FALSO"));
    EXPECT_EQ(sheet.value(at("C1")).kind, CellKind::Error);
    EXPECT_EQ(sheet.text(at("C1")), QStringLiteral("#N/A"));
    // A date stored as ISO text is shown by its cell's format, here the general one.
    EXPECT_EQ(sheet.text(at("D1")), QStringLiteral("46370"));
    // E1 has a formula but no stored value. Formulas are not worked out on reading, so the cell is
    // Empty although A1, which it refers to, holds a value.
    EXPECT_EQ(sheet.value(at("E1")).kind, CellKind::Empty);
}

TEST(Templates, BecomeWorkbooksWithTheTemplateContent) {
    auto workbook = Workbook::createFromTemplate(fixturePath(QStringLiteral("plantilla.xltx")));
    ASSERT_TRUE(workbook.ok()) << workbook.status().description().toStdString();
    // Reading a known cell first shows that the content came from the template and not from a new,
    // empty workbook.
    EXPECT_EQ(workbook->sheet(0)->text(at("A3")), QStringLiteral("[CÓDIGO]"));
    EXPECT_EQ(workbook->fileExtension(), QStringLiteral("xlsx"));

    auto data = workbook->toData();
    ASSERT_TRUE(data.ok());
    auto package = ZipPackage::read(data.value());
    ASSERT_TRUE(package.ok());
    // The main part's content type is what marks a package as a template or a workbook, whatever
    // its file name. Creating from a template must therefore rewrite it, or the saved xlsx would
    // still declare itself a template.
    const QByteArray contentTypes = package->find(QStringLiteral("[Content_Types].xml"))->data;
    EXPECT_TRUE(contentTypes.contains("spreadsheetml.sheet.main+xml"));
    EXPECT_FALSE(contentTypes.contains("template.main+xml"));

    // Opened as it is, a template stays a template.
    auto asIs = Workbook::open(fixturePath(QStringLiteral("plantilla.xltx")));
    ASSERT_TRUE(asIs.ok());
    auto asIsData = asIs->toData();
    ASSERT_TRUE(asIsData.ok());
    EXPECT_TRUE(ZipPackage::read(asIsData.value())
                    ->find(QStringLiteral("[Content_Types].xml"))
                    ->data.contains("template.main+xml"));
}

// The old binary format comes in as bytes and goes out as a new package. The edited cell shows
// that the result can be written to, and the untouched E2 shows that the values taken over survive
// the round trip.
TEST(Templates, LegacyTemplatesGiveTheirValues) {
    QFile legacy(fixturePath(QStringLiteral("calc_fixture.xls")));
    ASSERT_TRUE(legacy.open(QIODevice::ReadOnly));
    auto workbook = Workbook::createFromTemplateData(legacy.readAll());
    ASSERT_TRUE(workbook.ok()) << workbook.status().description().toStdString();
    ASSERT_TRUE(workbook->sheet(0)->setText(at("A2"), QStringLiteral("0020")).ok());
    Workbook again = reread(workbook.value());
    EXPECT_EQ(again.sheet(0)->text(at("A2")), QStringLiteral("0020"));
    EXPECT_EQ(again.sheet(0)->text(at("E2")), QStringLiteral("14/12/2026"));
}

TEST(Saving, WritesTheFileThatOpensAgain) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("libro.xlsx"));
    Workbook workbook = Workbook::create();
    ASSERT_TRUE(workbook.sheet(0)->setText(at("A1"), QStringLiteral("Código")).ok());
    ASSERT_TRUE(workbook.save(path).ok());
    auto read = Workbook::open(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->sheet(0)->text(at("A1")), QStringLiteral("Código"));
    // Saving does not create missing folders: it reports failure through its status.
    EXPECT_FALSE(workbook.save(folder.filePath(QStringLiteral("no/existe/libro.xlsx"))).ok());
}

// A sheet and a part large enough to stay packed when the file is read: the sheet is read a piece at a
// time, its markup crossing the pieces, and the part the layer does not model goes through a save intact.
TEST(LargeParts, AreReadInPiecesAndKeptThroughASave) {
    constexpr int kRows = 30000;
    Workbook workbook = Workbook::create();
    for (int row = 1; row <= kRows; ++row) {
        // The text has an ampersand, angle brackets and a line break in each row, so escapes occur
        // all along the sheet and some can fall where one piece ends and the next begins.
        ASSERT_TRUE(workbook.sheet(0)->setText({row, 1}, QStringLiteral("Texto & <%1>\n").arg(row)).ok());
        // A quarter is exact in binary, so the comparison below can ask for equality without a
        // tolerance.
        ASSERT_TRUE(workbook.sheet(0)->setNumber({row, 2}, row + 0.25).ok());
    }
    auto package = ZipPackage::read(workbook.toData().value());
    ASSERT_TRUE(package.ok());
    QByteArray large;
    // The loop ends by size, not by count, so the part stays at least three times kUnpackedAtOnce
    // if that constant changes. The multiplied line number varies the content, which makes a lost,
    // repeated or misplaced piece show.
    for (int line = 0; large.size() < 3 * ZipPackage::kUnpackedAtOnce; ++line) {
        large +=
            "<linea n=\"" + QByteArray::number(line) + "\">" + QByteArray::number(line * 7919) + "</linea>";
    }
    package->put(QStringLiteral("customXml/item1.xml"), large);

    auto read = Workbook::openData(package->write().value());
    ASSERT_TRUE(read.ok()) << read.status().description().toStdString();
    const Worksheet& sheet = *read->sheet(0);
    // ASSERT stops at the first wrong row; otherwise one fault could print tens of thousands of
    // failures.
    for (int row = 1; row <= kRows; ++row) {
        ASSERT_EQ(sheet.text({row, 1}), QStringLiteral("Texto & <%1>\n").arg(row)) << row;
        ASSERT_EQ(sheet.value({row, 2}).number, row + 0.25) << row;
    }
    auto saved = ZipPackage::read(read->toData().value());
    ASSERT_TRUE(saved.ok());
    const ZipPackage::Entry* kept = saved->find(QStringLiteral("customXml/item1.xml"));
    ASSERT_NE(kept, nullptr);
    // An entry this large is read through contents, which can fail and so returns a result, and
    // not through the data field as the small parts above are.
    EXPECT_EQ(saved->contents(*kept).value(), large);
}

} // namespace
