// The streamed sheet against the workbook that holds its sheet: the same cells written both ways read
// back the same, with the same widths, heights and fills.
#include "spreadsheet_fixture.h"

#include <spreadsheet/sheet_stream.h>

#include <QTemporaryDir>

using namespace dovra::spreadsheet;
using dovra::spreadsheet::test::at;

namespace {

const QDate kDay(2026, 12, 14);

// Texts that must come back as they went, never taken for a formula, a number or markup.
const QStringList kTexts{
    QStringLiteral("=1+2"),
    QStringLiteral("-5"),
    QStringLiteral("0010"),
    QStringLiteral("  dos espacios "),
    QStringLiteral("<b>&amp;</b>"),
    QStringLiteral("línea\nsegunda"),
    QStringLiteral("_x0041_"),
    QString(QChar(1)) + QStringLiteral("control"),
    QString(),
    QString(32767, u'x'),
    QStringLiteral("Ñandú, S.A."),
};

// The same cells through a Workbook's sheet or a stream; the stream is told what to fit beforehand.
template <typename Sheet> void writeCells(Sheet& sheet) {
    ASSERT_TRUE(sheet.setText(at("A1"), QStringLiteral("Código")).ok());
    ASSERT_TRUE(sheet.setText(at("B1"), QStringLiteral("Nombre")).ok());
    for (int i = 0; i < kTexts.size(); ++i) {
        const int row = i + 2;
        // Cells of a row out of order, and a gap: the stream sorts them. A row begins with a number or,
        // every other row, with a text, which goes in as the row above goes out.
        if (row % 2 == 0) {
            ASSERT_TRUE(sheet.setNumber({row, 4}, row * 1.5).ok());
        }
        ASSERT_TRUE(sheet.setText({row, 2}, kTexts[i]).ok());
        if (row % 2 != 0) {
            ASSERT_TRUE(sheet.setNumber({row, 4}, row * 1.5).ok());
        }
        ASSERT_TRUE(sheet.setText({row, 1}, QString::number(row)).ok());
        ASSERT_TRUE(sheet.setDate({row, 5}, kDay.addDays(row)).ok());
    }
    ASSERT_TRUE(sheet.setDate({20, 5}, QDate(1800, 1, 1)).ok()); // before the first day: as text
}

class SheetStreamTest : public testing::Test {
protected:
    Workbook streamed(const std::function<void(SheetStream&)>& write) {
        SheetStream stream;
        write(stream);
        const QString path = folder_.filePath(QStringLiteral("hoja.xlsx"));
        const Status saved = stream.save(path);
        EXPECT_TRUE(saved.ok()) << saved.description().toStdString();
        auto read = Workbook::open(path);
        EXPECT_TRUE(read.ok()) << read.status().description().toStdString();
        return std::move(read.value());
    }

    QTemporaryDir folder_;
};

TEST_F(SheetStreamTest, ReadsBackAsTheWorkbookWritesTheSameCells) {
    Workbook buffered = Workbook::create();
    Worksheet& expected = *buffered.sheet(0);
    writeCells(expected);
    ASSERT_TRUE(expected.setFillColorIndex(QStringLiteral("A1:E1"), 37).ok());
    ASSERT_TRUE(expected.autoFitColumns(QStringLiteral("A:E")).ok());
    ASSERT_TRUE(expected.autoFitRows(QStringLiteral("A:E")).ok());
    ASSERT_TRUE(expected.setColumnWidth(QStringLiteral("D:D"), 30).ok());
    Workbook reread = dovra::spreadsheet::test::reread(buffered);

    Workbook read = streamed([](SheetStream& stream) {
        ASSERT_TRUE(stream.setFillColorIndex(QStringLiteral("A1:E1"), 37).ok());
        ASSERT_TRUE(stream.autoFitColumns(QStringLiteral("A:E")).ok());
        ASSERT_TRUE(stream.autoFitRows(QStringLiteral("A:E")).ok());
        ASSERT_TRUE(stream.setColumnWidth(QStringLiteral("D:D"), 30).ok());
        writeCells(stream);
    });
    const Worksheet& want = *reread.sheet(0);
    const Worksheet& got = *read.sheet(0);
    ASSERT_EQ(got.usedRange(), want.usedRange());
    for (int row = 1; row <= want.usedRange()->last.row; ++row) {
        for (int column = 1; column <= 5; ++column) {
            const CellValue a = want.value({row, column});
            const CellValue b = got.value({row, column});
            EXPECT_EQ(b.kind, a.kind) << row << "," << column;
            EXPECT_EQ(b.text, a.text) << row << "," << column;
            EXPECT_EQ(b.number, a.number) << row << "," << column;
            EXPECT_EQ(got.fillColor({row, column}), want.fillColor({row, column})) << row << "," << column;
        }
        EXPECT_EQ(got.rowHeight(row), want.rowHeight(row)) << row;
    }
    for (int column = 1; column <= 5; ++column) {
        EXPECT_EQ(got.columnWidth(column), want.columnWidth(column)) << column;
    }
    EXPECT_EQ(got.text(at("B2")), QStringLiteral("=1+2"));
    EXPECT_EQ(got.value(at("B11")).text.size(), 32767);
    EXPECT_EQ(got.fillColor(at("C1")), QStringLiteral("#99CCFF")); // empty, but inside the fill
}

TEST_F(SheetStreamTest, AnEmptyStreamIsAnEmptySheet) {
    Workbook read = streamed([](SheetStream&) {});
    EXPECT_FALSE(read.sheet(0)->usedRange());
    EXPECT_EQ(read.sheetNames(), QStringList{QStringLiteral("Hoja1")});
}

TEST_F(SheetStreamTest, RefusesWhatWouldChangeRowsAlreadyWritten) {
    SheetStream stream;
    ASSERT_TRUE(stream.setText(at("A1"), QStringLiteral("uno")).ok());
    ASSERT_TRUE(stream.setText(at("A3"), QStringLiteral("tres")).ok());
    EXPECT_FALSE(stream.setText(at("B1"), QStringLiteral("tarde")).ok());
    EXPECT_TRUE(stream.setText(at("B3"), QStringLiteral("misma fila")).ok());
    EXPECT_FALSE(stream.setFillColorIndex(QStringLiteral("A2:B4"), 37).ok());
    EXPECT_FALSE(stream.setFillColorIndex(QStringLiteral("A:B"), 37).ok());
    EXPECT_FALSE(stream.setFillColorIndex(QStringLiteral("A9:B9"), 99).ok());
    EXPECT_FALSE(stream.setText(at("A4"), QString(32768, u'x')).ok());
    EXPECT_FALSE(stream.setNumber(at("A4"), std::numeric_limits<double>::infinity()).ok());
    EXPECT_FALSE(stream.setText({0, 1}, QStringLiteral("fuera")).ok());
    EXPECT_FALSE(stream.setColumnWidth(QStringLiteral("A:A"), 300).ok());
    EXPECT_FALSE(stream.autoFitColumns(QStringLiteral("nada")).ok());

    // Saving writes the row being written too: it can no longer change, the rows below it still come.
    const QString path = folder_.filePath(QStringLiteral("parcial.xlsx"));
    ASSERT_TRUE(stream.save(path).ok());
    EXPECT_FALSE(stream.setText(at("C3"), QStringLiteral("tarde")).ok());
    ASSERT_TRUE(stream.setText(at("A5"), QStringLiteral("cinco")).ok());
    ASSERT_TRUE(stream.save(path).ok());
    auto read = Workbook::open(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->sheet(0)->text(at("B3")), QStringLiteral("misma fila"));
    EXPECT_EQ(read->sheet(0)->text(at("A5")), QStringLiteral("cinco"));
    EXPECT_EQ(read->sheet(0)->usedRange()->address(), QStringLiteral("A1:B5"));
}

} // namespace
