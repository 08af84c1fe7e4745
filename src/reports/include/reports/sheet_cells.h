#pragma once

#include <QDate>
#include <QString>
#include <set>

namespace dovra::spreadsheet {
struct CellValue;
} // namespace dovra::spreadsheet

// What the registers' sheet imports share in reading their cells: codes compared as the database
// compares them, and the date a cell holds.
namespace dovra::reports {

// Texts compared as the database compares them: without regard to case.
struct DatabaseTextLess {
    bool operator()(const QString& left, const QString& right) const;
};
// The codes an import has met (those of the database and those read above in the sheet).
using CodeSet = std::set<QString, DatabaseTextLess>;

// The date a cell holds: a date cell's day; a text read day first ("14/12/2026", "14-12-26") or in the
// ISO form; nothing (null) for anything else. Never the desktop's locale.
QDate cellDate(const spreadsheet::CellValue& cell);

} // namespace dovra::reports
