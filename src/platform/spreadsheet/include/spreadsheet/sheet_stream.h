#pragma once

#include <spreadsheet/cell_address.h>
#include <spreadsheet/status.h>
#include <spreadsheet/workbook.h>

#include <QDate>
#include <QString>
#include <memory>

namespace dovra::spreadsheet {

class Cell;

// A new workbook of one sheet, "Hoja1", for a sheet written once from top to bottom (a list exported
// whole): each row goes to a temporary file as soon as a row below it is written, so the sheet is never
// held, and the workbook is made from that file when saved or shown.
//
// The cells of a row may come in any order; a cell of a row above the one being written is a failure.
// What touches the cells themselves (a fill, fitting widths and heights) is asked before their rows are
// written and applies to them as they come; widths set by hand may be given at any time and win over
// fitted ones. Values are written as Worksheet writes them: text stays text, never a formula or a number.
class SheetStream {
public:
    SheetStream();
    ~SheetStream();
    SheetStream(const SheetStream&) = delete;
    SheetStream& operator=(const SheetStream&) = delete;

    Status setText(const CellPosition& cell, const QString& text);
    Status setNumber(const CellPosition& cell, double number);
    Status setDate(const CellPosition& cell, const QDate& date);

    // Fits the widths of the range's columns to the widest text written in the range, and the heights of
    // its rows to their tallest text, as Worksheet fits them.
    Status autoFitColumns(const QString& range);
    Status autoFitRows(const QString& range);
    Status setColumnWidth(const QString& range, double width);
    // Gives the cells of the range (a block of cells, not whole rows or columns) a solid fill of the
    // classic palette, as Worksheet::setFillColorIndex; none of its rows may be written yet.
    Status setFillColorIndex(const QString& range, int colorIndex);

    // The workbook with every row written so far; the stream can go on and be saved again.
    Status save(const QString& path);
    Result<ShownFile> showToUser(const QString& title);

private:
    struct State;
    // Checks the place and, at a new row, writes out the one before.
    Status startCell(const CellPosition& position);
    Status write(const CellPosition& position, Cell&& cell, const QString& shownText);
    Status writeFile(QIODevice& device);
    std::unique_ptr<State> state_;
};

} // namespace dovra::spreadsheet
