#pragma once

#include <spreadsheet/status.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace dovra::spreadsheet {

// The values of a legacy .xls or .xlt workbook (the spreadsheet's binary format), read through libfreexl in a
// child process.
struct LegacyCell {
    enum class Kind { Text, Number, Date };
    int row = 1;    // from 1
    int column = 1; // from 1
    Kind kind = Kind::Text;
    QString text;
    double number = 0; // Number; Date as its serial in the 1900 system (a time alone below 1)
};

struct LegacySheet {
    QString name;
    QList<LegacyCell> cells;
};

// Whether the data is a compound document, the container of legacy workbooks and of encrypted new ones.
bool isCompoundDocument(const QByteArray& data);

// A workbook with formulas is refused: libfreexl does not read the values they last computed, and the
// cells would read empty.
Result<QList<LegacySheet>> readLegacyWorkbook(const QByteArray& data, qint64 maxCells);

// The serial of a date as libfreexl writes it ("yyyy-mm-dd", with " hh:mm:ss" or alone "hh:mm:ss"),
// counted back as libfreexl counted it: from the workbook's first day in a calendar with a leap year
// every four years, which is the spreadsheet's own count up to 28 February 2100 and wrong after it.
// 1904-system serials are given in the 1900 system. Nothing for a text of any other form.
std::optional<double> legacyDateSerial(const QString& text, bool from1904);

} // namespace dovra::spreadsheet
