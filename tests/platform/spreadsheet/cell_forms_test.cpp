// The forms a stored cell and a shared text take, read alike whether the common ones are read straight
// from the part's text or the rest the general way.
#include "spreadsheet_fixture.h"

#include <spreadsheet/zip_package.h>

using namespace dovra::spreadsheet;
using dovra::spreadsheet::test::at;

namespace {

const QByteArray kSharedStrings =
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" uniqueCount=\"6\">"
    "<si><t>plano</t></si>"
    "<si><r><rPr><b/></rPr><t>Ne</t></r><r><t>gro</t></r></si>"
    "<si><t>a_x000D_b</t></si>"
    "<si><t>uno &amp; dos</t></si>"
    "<si><t xml:space=\"preserve\">  con blancos </t></si>"
    "<si>\n  <t>sangrado</t>\n</si>"
    "</sst>";

const QByteArray kSheet =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"0\" t=\"s\"><v>1</v></c>"
    "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>4</v></c>"
    "<c r=\"F1\" t=\"s\"><v>5</v></c></row>\n"
    "<row r=\"2\">\n  <c r=\"A2\"><v> 12 </v></c>\n  <c r=\"B2\" t=\"b\"><v>1</v></c>"
    "<c r=\"C2\" t=\"str\"><v>a&amp;b</v></c><c r=\"D2\" t=\"e\"><v>#N/A</v></c>"
    "<c r=\"E2\"><f>1+1</f><v>2</v></c><c r=\"F2\" s=\"0\"/><c t=\"s\"><v>0</v></c>"
    "<c r=\"H2\" t=\"inlineStr\"><is><t>en línea</t></is></c><c r=\"I2\"   t=\"s\" ><v>3</v></c></row>"
    "</sheetData></worksheet>";

Workbook workbookOf(const QByteArray& sheet, const QByteArray& sharedStrings) {
    Workbook made = Workbook::create();
    EXPECT_TRUE(made.sheet(0)->setText(at("A1"), QStringLiteral("texto")).ok());
    auto package = ZipPackage::read(made.toData().value());
    package->put(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
    package->put(QStringLiteral("xl/sharedStrings.xml"), sharedStrings);
    auto read = Workbook::openData(package->write().value());
    EXPECT_TRUE(read.ok()) << read.status().description().toStdString();
    return std::move(read.value());
}

TEST(CellForms, ReadAsTheyAreStored) {
    Workbook workbook = workbookOf(kSheet, kSharedStrings);
    const Worksheet& sheet = *workbook.sheet(0);
    const struct {
        const char* cell;
        CellKind kind;
        QString text;
    } cases[] = {
        {"A1", CellKind::Text, QStringLiteral("plano")},
        {"B1", CellKind::Text, QStringLiteral("Negro")},
        {"C1", CellKind::Text, QStringLiteral("a\rb")},
        {"D1", CellKind::Text, QStringLiteral("uno & dos")},
        {"E1", CellKind::Text, QStringLiteral("  con blancos ")},
        {"F1", CellKind::Text, QStringLiteral("sangrado")},
        {"A2", CellKind::Number, QStringLiteral("12")},
        {"B2", CellKind::Boolean, QStringLiteral("VERDADERO")},
        {"C2", CellKind::Text, QStringLiteral("a&b")},
        {"D2", CellKind::Error, QStringLiteral("#N/A")},
        {"E2", CellKind::Number, QStringLiteral("2")},
        {"F2", CellKind::Empty, QString()},
        {"G2", CellKind::Text, QStringLiteral("plano")}, // no reference: the column after the last
        {"H2", CellKind::Text, QStringLiteral("en línea")},
        {"I2", CellKind::Text, QStringLiteral("uno & dos")},
    };
    for (const auto& [cell, kind, text] : cases) {
        const CellValue value = sheet.value(at(cell));
        EXPECT_EQ(value.kind, kind) << cell;
        EXPECT_EQ(value.text, text) << cell;
    }
    EXPECT_EQ(sheet.usedRange()->address(), QStringLiteral("A1:I2"));

    // The formatted item keeps its runs when written again, the others come back as they were read.
    Workbook again = dovra::spreadsheet::test::reread(workbook);
    auto package = ZipPackage::read(again.toData().value());
    const QByteArray strings =
        package->contents(*package->find(QStringLiteral("xl/sharedStrings.xml"))).value();
    EXPECT_TRUE(strings.contains("<b/>")) << strings.toStdString();
    for (const auto& [cell, kind, text] : cases) {
        // A formula is written without its last value, for the program that opens the file to compute.
        const bool formula = QByteArrayView(cell) == "E2";
        EXPECT_EQ(again.sheet(0)->value(at(cell)).text, formula ? QString() : text) << cell;
    }
}

TEST(CellForms, DamagedOnesAreRefusedEitherWay) {
    const QByteArray start =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row "
        "r=\"3\">";
    const QByteArray end = "</row></sheetData></worksheet>";
    for (const QByteArray& cells :
         {QByteArray("<c r=\"A4\"><v>1</v></c>"), QByteArray("<c r=\"A3\"><v>uno</v></c>"),
          QByteArray("<c r=\"A3\" t=\"s\"><v>6</v></c>"), QByteArray("<c r=\"XFE3\"><v>1</v></c>"),
          QByteArray("<c r=\"A3\"><v>1</v>")}) {
        Workbook made = Workbook::create();
        auto package = ZipPackage::read(made.toData().value());
        package->put(QStringLiteral("xl/worksheets/sheet1.xml"), start + cells + end);
        package->put(QStringLiteral("xl/sharedStrings.xml"), kSharedStrings);
        EXPECT_FALSE(Workbook::openData(package->write().value()).ok()) << cells.toStdString();
    }
}

} // namespace
