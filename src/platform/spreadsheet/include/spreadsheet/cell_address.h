#pragma once

#include <QString>
#include <optional>

namespace dovra::spreadsheet {

constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

// A cell by its row and column, both counted from 1 as the spreadsheet counts them (A is column 1).
struct CellPosition {
    int row = 1;
    int column = 1;

    bool operator==(const CellPosition&) const = default;
    bool isValid() const { return row >= 1 && row <= kMaxRow && column >= 1 && column <= kMaxColumn; }
    QString address() const;

    // "B7" or "$B$7"; nothing for anything else.
    static std::optional<CellPosition> parse(const QString& address);
};

// A rectangle of cells. Whole columns ("A:Q") run over every row, whole rows ("3:5") over every column.
struct CellRange {
    CellPosition first;
    CellPosition last;

    bool operator==(const CellRange&) const = default;
    int rowCount() const { return last.row - first.row + 1; }
    int columnCount() const { return last.column - first.column + 1; }
    bool contains(const CellPosition& cell) const {
        return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column &&
               cell.column <= last.column;
    }
    bool intersects(const CellRange& other) const {
        return other.first.row <= last.row && other.last.row >= first.row &&
               other.first.column <= last.column && other.last.column >= first.column;
    }
    bool containsRange(const CellRange& other) const { return contains(other.first) && contains(other.last); }
    QString address() const;

    // "A1:Q1", "B7", "A:Q", "3:5", with or without "$"; nothing for anything else.
    static std::optional<CellRange> parse(const QString& address);
};

// The letters of a column: 1 is "A", 27 "AA", 256 "IV". Empty outside 1..16384.
QString columnName(int column);
// The same letters written at out, which has room for three; answers how many (none outside 1..16384).
qsizetype writeColumnName(int column, char16_t* out);

// The number of a column from its letters, without regard to case; 0 when they name no column.
int columnNumber(QStringView letters);

} // namespace dovra::spreadsheet
