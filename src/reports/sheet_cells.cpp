/*
 * Reads dates out of spreadsheet cells, and orders strings by the sign of db::compareText().
 */
#include <reports/sheet_cells.h>

#include <db/collation.h>
#include <spreadsheet/worksheet.h>

#include <QRegularExpression>

namespace dovra::reports {
namespace {

QDate textDate(const QString& text) {
    // The closing \b keeps a long year whole: in 01/02/2024 the two-digit choice stops at 20,
    // fails there, and 2024 is taken.
    static const QRegularExpression dayFirst(
        QStringLiteral(R"(^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})\b)"));
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})\b)"));
    if (const QRegularExpressionMatch m = iso.match(text); m.hasMatch()) {
        // Numbers that form no real date, such as month 13, give an invalid QDate, like text that
        // matches neither pattern.
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    if (const QRegularExpressionMatch m = dayFirst.match(text); m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2) {
            // Two-digit years turn at 30: 29 becomes 2029 and 30 becomes 1930.
            year += year < 30 ? 2000 : 1900;
        }
        return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
    }
    return {};
}

} // namespace

bool DatabaseTextLess::operator()(const QString& left, const QString& right) const {
    return db::compareText(left, right) < 0;
}

QDate cellDate(const spreadsheet::CellValue& cell) {
    // A date cell's text is the layer's "dd/mm/yyyy", with the time after it when it has one.
    if (cell.kind == spreadsheet::CellKind::Date || cell.kind == spreadsheet::CellKind::Text) {
        return textDate(cell.text);
    }
    return {};
}

} // namespace dovra::reports
