#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <map>

namespace dovra::spreadsheet {

// Attributes kept as the file stored them, for what the layer reads but does not change.
using Attributes = QList<QPair<QByteArray, QByteArray>>;

enum class CellType : quint8 { Blank, Number, Text, Boolean, Error };

// One stored cell: a constant, or a formula with the value last computed for it.
struct Cell {
    CellType type = CellType::Blank; // Blank: only a format
    quint32 style = 0;               // index into the workbook's cell formats
    double number = 0;               // Number; Boolean as 0 or 1
    QString text;                    // Text; Error as "#N/A" and the like
    QString formula;                 // without "="; empty for a constant
    QString arrayRange;              // the area of an array formula, on its first cell
    QByteArray richText;             // the formatted runs as stored, while the text is unchanged
};

struct Row {
    Attributes attributes; // height, format, hidden and the like, without the row number
    std::map<int, Cell> cells;
};

// Columns first..last sharing one width and format.
struct ColumnSpan {
    int first = 1;
    int last = 1;
    Attributes attributes; // without min and max
};

QByteArray attribute(const Attributes& attributes, const QByteArray& name);
void setAttribute(Attributes& attributes, const QByteArray& name, const QByteArray& value);
void removeAttribute(Attributes& attributes, const QByteArray& name);

} // namespace dovra::spreadsheet
