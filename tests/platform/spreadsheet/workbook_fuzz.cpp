// Feeds the workbook reader arbitrary bytes, twice: as a whole file, and as one XML part (chosen by the
// first byte) of an otherwise sound workbook, since damaged bytes inside a zip mostly stop at its checksums.
// What the reader accepts is read cell by cell, edited and written again.
#include <spreadsheet/workbook.h>
#include <spreadsheet/zip_package.h>

#include <QByteArray>
#include <array>
#include <cstdint>

using namespace dovra::spreadsheet;

namespace {

void exercise(const QByteArray& data) {
    auto workbook = Workbook::openData(data);
    if (!workbook.ok()) {
        return;
    }
    for (int index = 0; index < workbook->sheetCount(); ++index) {
        Worksheet& sheet = *workbook->sheet(index);
        if (const auto used = sheet.usedRange()) {
            for (int row = used->first.row; row <= qMin(used->last.row, used->first.row + 200); ++row) {
                for (int column = used->first.column;
                     column <= qMin(used->last.column, used->first.column + 50); ++column) {
                    sheet.text({row, column});
                }
            }
            static_cast<void>(
                sheet.copyBand(QStringLiteral("A1:C1"), QStringLiteral("A2"), BandMode::Insert));
            static_cast<void>(
                sheet.replace(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("A1:IV100")));
            static_cast<void>(sheet.autoFitColumns(QStringLiteral("A:Q")));
        }
    }
    static_cast<void>(workbook->toData());
}

const ZipPackage& soundWorkbook() {
    static const ZipPackage package = [] {
        Workbook workbook = Workbook::create();
        static_cast<void>(workbook.sheet(0)->setText({1, 1}, QStringLiteral("texto")));
        return ZipPackage::read(workbook.toData().value()).value();
    }();
    return package;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    exercise(input);
    if (!input.isEmpty()) {
        static const std::array<QString, 4> parts = {
            QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xl/sharedStrings.xml"),
            QStringLiteral("xl/styles.xml"), QStringLiteral("xl/workbook.xml")};
        ZipPackage package = soundWorkbook();
        package.put(parts[std::uint8_t(input[0]) % parts.size()], input.mid(1));
        if (auto written = package.write(); written.ok()) {
            exercise(written.value());
        }
    }
    return 0;
}
