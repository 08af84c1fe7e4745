#pragma once

#include <spreadsheet/cell_address.h>
#include <spreadsheet/formula_index.h>
#include <spreadsheet/row_insertion.h>
#include <spreadsheet/sheet_model.h>
#include <spreadsheet/status.h>

#include <QDate>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>
#include <pugixml.hpp>

namespace dovra::spreadsheet {

struct WorkbookParts;

enum class CellKind { Empty, Text, Number, Date, Boolean, Error };

// What a cell shows: its text as the imports read it (see `numberText` and `dateText`), and the number
// behind a number or a date. A formula gives the value last computed for it, as the file stored it (this
// layer stores none, so its own formula cells read empty until another program has computed them).
struct CellValue {
    CellKind kind = CellKind::Empty;
    QString text;
    double number = 0;
};

// How a copied band goes in at its destination.
enum class BandMode {
    Insert, // the cells below the destination, within the band's columns, move down to make room
    Paste,  // the band overwrites the cells at the destination
};

// One worksheet of a workbook. Cells are counted from 1; ranges are given as the spreadsheet writes
// them ("A:Q", "A1:Q1", "B5"), and an address that names no range is a failure, as it is there.
class Worksheet {
public:
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;
    ~Worksheet();

    QString name() const { return name_; }

    CellValue value(const CellPosition& cell) const;
    QString text(const CellPosition& cell) const { return value(cell).text; }

    // Text is always stored as text, never taken for a formula or a number: "=1+2", "-5" and "0010"
    // stay as they are. Writing keeps the cell's format.
    Status setText(const CellPosition& cell, const QString& text);
    Status setNumber(const CellPosition& cell, double number);
    // A date value shown in the short date form. A date before the workbook's first day is written as
    // its text, "dd/mm/yyyy".
    Status setDate(const CellPosition& cell, const QDate& date);

    // The smallest range that holds every stored cell; nothing for an empty sheet.
    std::optional<CellRange> usedRange() const;

    // Widths in the spreadsheet's unit: characters of the default font's widest digit.
    Status setColumnWidth(const QString& range, double width);
    std::optional<double> columnWidth(int column) const;
    // Fits widths to the widest text of each column of the range, and heights to the tallest text of each
    // row, estimated from font metrics. Merged cells do not count, as in the spreadsheet.
    Status autoFitColumns(const QString& range);
    Status autoFitRows(const QString& range);
    std::optional<double> rowHeight(int row) const; // in points, when the sheet gives one

    // Solid fill of the classic 56-colour palette: 37 is #99CCFF, 15 is #C0C0C0.
    Status setFillColorIndex(const QString& range, int colorIndex);
    // The fill colour of a cell as #RRGGBB; empty when it has none.
    QString fillColor(const CellPosition& cell) const;

    // Copies the band `source` and puts it in with its top left cell at `destination`. Values, formats,
    // merged areas and formulas go with it (relative references move by the offset); inserting also
    // gives the new rows the band's heights, and moves the rows' heights, merged areas and every
    // reference in the workbook that points to the cells below.
    Status copyBand(const QString& source, const QString& destination, BandMode mode);

    // Searches `area` column by column, each column from top to bottom, for a cell whose text holds
    // `what` without regard to case. The search starts behind `after`, wraps around the area and
    // reaches `after` last; to find the next occurrence, search again after the cell found. Text cells
    // are searched by their text, formulas by their formula text ("=..."), numbers by their text form.
    Result<std::optional<CellPosition>> find(const QString& what, const QString& area,
                                             const CellPosition& after) const;
    // Replaces every occurrence of `what` inside the texts and formulas of `area`, without regard to
    // case, keeping the text around it. The result stays text even when it looks like a formula.
    Status replace(const QString& what, const QString& replacement, const QString& area);
    // Gives every cell of `area` whose text holds `what` the whole text `text` (a text cell). Each cell
    // is visited once, so a text that holds `what` itself does not loop.
    Status replaceCells(const QString& what, const QString& text, const QString& area);

    std::optional<CellRange> mergedArea(const CellPosition& cell) const;

private:
    friend class Workbook;
    friend struct SheetIo;
    friend class SheetStream;
    friend class InlineRows;
    Worksheet(WorkbookParts* book, QString name, QString partName);

    Cell* cellForWriting(const CellPosition& cell);
    const Cell* findCell(const CellPosition& cell) const;
    Status insertCells(const RowInsertion& insertion);
    // Puts the band in at destination, taking its cells.
    void pasteBand(const CellRange& source, std::map<int, Row>& band, const QList<CellRange>& merges,
                   const CellPosition& destination);
    void shiftReferencesElsewhere(const RowInsertion& insertion);
    // The widths fitted to the widest texts of columns, in pixels by column.
    void applyFittedWidths(const QMap<int, double>& widest, double digitWidth);
    static double fittedLineHeight(qsizetype lines, double lineHeight);
    static void setFittedHeight(Attributes& attributes, double tallest);
    QString searchText(const Cell& cell) const;
    CellValue valueOf(const Cell& cell) const;

    WorkbookParts* book_;
    QString name_;
    QString partName_;
    std::unique_ptr<pugi::xml_document>
        rest_; // the worksheet part without its rows, columns and merged areas
    std::map<int, Row> rows_;
    // Where formulas may be: every formula cell is here, and a cell that lost its formula is dropped
    // when next met. Shifting references visits only those reaching the rows that move.
    FormulaIndex formulaCells_;
    QList<ColumnSpan> columns_;
    QList<CellRange> merges_;
};

} // namespace dovra::spreadsheet
