#pragma once

#include <spreadsheet/status.h>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace dovra::spreadsheet {

// The values of a legacy .xls or .xlt workbook (the spreadsheet's binary format), read through libfreexl in a
// child process.
struct LegacyCell {
    enum class Kind { Text, Number, Date, DateTime, Time };
    int row = 1;    // from 1
    int column = 1; // from 1
    Kind kind = Kind::Text;
    QString text;
    double number = 0;
    QDateTime moment; // Date, DateTime and Time (on 1899-12-30)
};

struct LegacySheet {
    QString name;
    QList<LegacyCell> cells;
};

// Whether the data is a compound document, the container of legacy workbooks and of encrypted new ones.
bool isCompoundDocument(const QByteArray& data);

Result<QList<LegacySheet>> readLegacyWorkbook(const QByteArray& data, qint64 maxCells);

} // namespace dovra::spreadsheet
