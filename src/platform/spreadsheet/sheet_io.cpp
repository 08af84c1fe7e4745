/*
 * Gives the package reader a way to make worksheets and to write dates, which are plain numbers
 * shown through a date format.
 */
#include <spreadsheet/workbook_parts.h>

namespace dovra::spreadsheet {

std::unique_ptr<Worksheet> SheetIo::make(WorkbookParts* book, const QString& name, const QString& partName) {
    return std::unique_ptr<Worksheet>(new Worksheet(book, name, partName));
}

Status SheetIo::writeDateSerial(Worksheet& sheet, const CellPosition& position, double serial) {
    const Status written = sheet.setNumber(position, serial);
    // A refused number leaves the cell's format alone.
    if (written.ok()) {
        Cell* cell = sheet.cellForWriting(position);
        cell->style = sheet.book_->styles.withDateFormat(cell->style);
    }
    return written;
}

} // namespace dovra::spreadsheet
