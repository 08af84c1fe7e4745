/*
 * Holds the cells of one sheet by row and then by column, and answers what a cell shows, how it
 * looks and how far the sheet is used. Texts, styles and the date system belong to the workbook,
 * so a cell's value is worked out together with them. Reading makes nothing for a missing cell,
 * while the setters go through cellForWriting, which creates the cell and gives it the format of
 * its row or column.
 */
#include <spreadsheet/worksheet.h>

#include <spreadsheet/workbook_parts.h>

#include <cmath>

namespace dovra::spreadsheet {

namespace {

constexpr int kMaxTextLength = 32767;

Status invalidCell(const CellPosition& cell) {
    return Status::failure(QStringLiteral("La celda (fila %1, columna %2) está fuera de la hoja.")
                               .arg(cell.row)
                               .arg(cell.column));
}

} // namespace

Status invalidRangeError(const QString& address) {
    return Status::failure(QStringLiteral("La dirección de rango «%1» no es válida.").arg(address));
}

Worksheet::Worksheet(WorkbookParts* book, QString name, QString partName)
    : book_(book), name_(std::move(name)), partName_(std::move(partName)) {}

Worksheet::~Worksheet() = default;

const Cell* Worksheet::findCell(const CellPosition& cell) const {
    const auto row = rows_.find(cell.row);
    if (row == rows_.end()) {
        return nullptr;
    }
    const auto found = row->second.cells.find(cell.column);
    return found == row->second.cells.end() ? nullptr : &found->second;
}

// Null means the position lies outside the sheet; the setters turn that into an error.
Cell* Worksheet::cellForWriting(const CellPosition& cell) {
    if (!cell.isValid()) {
        return nullptr;
    }
    Row& row = rows_[cell.row];
    const auto [found, added] = row.cells.try_emplace(cell.column);
    if (added) {
        // A new cell takes the format given to its whole row, or else to its whole column.
        const QByteArray rowFormat = attribute(row.attributes, "customFormat");
        if (rowFormat == "1" || rowFormat == "true") {
            found->second.style = attribute(row.attributes, "s").toUInt();
        } else {
            // There is no break, so of several spans that hold the column the last one wins; a
            // span without a style gives 0, the default format.
            for (const ColumnSpan& span : std::as_const(columns_)) {
                if (cell.column >= span.first && cell.column <= span.last) {
                    found->second.style = attribute(span.attributes, "style").toUInt();
                }
            }
        }
        // A format number the styles do not have would point nowhere, so it becomes 0.
        if (found->second.style >= book_->styles.formatCount()) {
            found->second.style = 0;
        }
    }
    return &found->second;
}

CellValue Worksheet::valueOf(const Cell& cell) const {
    switch (cell.type) {
    case CellType::Blank:
        return {};
    case CellType::Text:
        return {CellKind::Text, cell.text(book_->texts), 0};
    case CellType::Boolean:
        return {CellKind::Boolean, cell.number() != 0 ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO"),
                cell.number()};
    case CellType::Error:
        return {CellKind::Error, cell.text(book_->texts), 0};
    case CellType::Number:
        // A date format on a serial outside the calendar, such as -1, falls through and shows the
        // plain number.
        if (book_->styles.isDate(cell.style)) {
            if (const auto text = dateText(cell.number(), book_->dateSystem)) {
                return {CellKind::Date, *text, cell.number()};
            }
        }
        return {CellKind::Number, numberText(cell.number()), cell.number()};
    }
    return {};
}

CellValue Worksheet::value(const CellPosition& cell) const {
    const Cell* found = findCell(cell);
    return found ? valueOf(*found) : CellValue{};
}

Status Worksheet::setText(const CellPosition& position, const QString& text) {
    // Counted in UTF-16 units: 32767 pass and 32768 are refused, before any cell is created.
    if (text.size() > kMaxTextLength) {
        return Status::failure(
            QStringLiteral("El texto de la celda %1 supera los %L2 caracteres que admite una celda.")
                .arg(position.address())
                .arg(kMaxTextLength));
    }
    Cell* cell = cellForWriting(position);
    if (!cell) {
        return invalidCell(position);
    }
    // Only the format survives. The old value and formula go with the fresh Cell, while the
    // formula index may still list the place until shiftReferencesElsewhere finds no formula
    // there.
    const quint32 style = cell->style;
    *cell = Cell{};
    cell->style = style;
    cell->type = CellType::Text;
    cell->setTextSpan(book_->texts.add(text));
    return Status::success();
}

Status Worksheet::setNumber(const CellPosition& position, double number) {
    if (!std::isfinite(number)) {
        return Status::failure(
            QStringLiteral("El valor de la celda %1 no es un número.").arg(position.address()));
    }
    Cell* cell = cellForWriting(position);
    if (!cell) {
        return invalidCell(position);
    }
    const quint32 style = cell->style;
    *cell = Cell{};
    cell->style = style;
    cell->type = CellType::Number;
    cell->setNumber(number);
    return Status::success();
}

Status Worksheet::setDate(const CellPosition& position, const QDate& date) {
    if (!date.isValid()) {
        return Status::failure(
            QStringLiteral("La fecha de la celda %1 no es válida.").arg(position.address()));
    }
    const auto serial = dateSerial(date, book_->dateSystem);
    if (!serial) {
        // Dates the system cannot count, such as 25 December 1899 in the 1900 one, are kept as
        // text.
        return setText(position, date.toString(QStringLiteral("dd/MM/yyyy")));
    }
    const Status written = setNumber(position, *serial);
    if (written.ok()) {
        // The cell exists after setNumber, so this cannot be null; the date format is derived from
        // the format it already has.
        Cell* cell = cellForWriting(position);
        cell->style = book_->styles.withDateFormat(cell->style);
    }
    return written;
}

std::optional<CellRange> Worksheet::usedRange() const {
    std::optional<CellRange> used;
    for (const auto& [rowNumber, row] : rows_) {
        if (row.cells.empty()) {
            continue;
        }
        const int first = row.cells.begin()->first;
        const int last = row.cells.rbegin()->first;
        if (!used) {
            // Rows come in ascending order, so the first one with cells fixes the top and each
            // later one moves the bottom. With cells in B2:C2 and A5 the result is A2:C5.
            used = CellRange{{rowNumber, first}, {rowNumber, last}};
        } else {
            used->first.column = qMin(used->first.column, first);
            used->last.column = qMax(used->last.column, last);
            used->last.row = rowNumber;
        }
    }
    return used;
}

std::optional<CellRange> Worksheet::mergedArea(const CellPosition& cell) const {
    for (const CellRange& merge : merges_) {
        if (merge.contains(cell)) {
            return merge;
        }
    }
    return std::nullopt;
}

QString Worksheet::fillColor(const CellPosition& cell) const {
    const Cell* found = findCell(cell);
    // A place without a cell gives no colour, even if its row or column has a filled format.
    return found ? book_->styles.fillColor(found->style) : QString();
}

std::optional<double> Worksheet::columnWidth(int column) const {
    for (const ColumnSpan& span : columns_) {
        if (column >= span.first && column <= span.last) {
            bool ok = false;
            const double width = attribute(span.attributes, "width").toDouble(&ok);
            // A span without a readable width is passed over and the search goes on.
            if (ok) {
                return width;
            }
        }
    }
    return std::nullopt;
}

std::optional<double> Worksheet::rowHeight(int row) const {
    const auto found = rows_.find(row);
    if (found == rows_.end()) {
        return std::nullopt;
    }
    bool ok = false;
    const double height = attribute(found->second.attributes, "ht").toDouble(&ok);
    return ok ? std::optional<double>(height) : std::nullopt;
}

} // namespace dovra::spreadsheet
