/*
 * Gives the fuzzers their two steps: building a workbook package with one part replaced by raw
 * bytes, and putting an opened workbook through reading, editing and, if asked, writing. Results
 * are dropped on purpose, since refusing bad input is a valid outcome and only a crash or a hang
 * matters.
 */
#include "workbook_fuzz_steps.h"

#include <array>

namespace dovra::test {

using namespace spreadsheet;

void exerciseWorkbook(Result<Workbook> workbook, bool write) {
    if (!workbook.ok()) {
        return;
    }
    for (int index = 0; index < workbook->sheetCount(); ++index) {
        Worksheet& sheet = *workbook->sheet(index);
        if (const auto used = sheet.usedRange()) {
            // A damaged file may claim a huge used range, so at most 201 rows and 51 columns are
            // read from its first cell.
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
    if (write) {
        static_cast<void>(workbook->toData());
    }
}

ZipPackage workbookWithPart(std::uint8_t selector, const QByteArray& part) {
    // The sound package is built once, on the first call, and kept for later ones.
    static const ZipPackage sound = [] {
        Workbook workbook = Workbook::create();
        static_cast<void>(workbook.sheet(0)->setText({1, 1}, QStringLiteral("texto")));
        return ZipPackage::read(workbook.toData().value()).value();
    }();
    static const std::array<QString, 4> parts = {
        QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xl/sharedStrings.xml"),
        QStringLiteral("xl/styles.xml"), QStringLiteral("xl/workbook.xml")};
    // The copy keeps the shared package intact for the next input. The remainder makes any
    // selector valid: 6 % 4 is 2, the styles part.
    ZipPackage package = sound;
    package.put(parts[selector % parts.size()], part);
    return package;
}

} // namespace dovra::test
