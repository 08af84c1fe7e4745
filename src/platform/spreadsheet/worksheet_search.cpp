// Find and replace inside cells, without regard to case.
#include <spreadsheet/workbook_parts.h>

#include <algorithm>

namespace dovra::spreadsheet {

namespace {

// Whether a cell's UTF-8 text may hold `what`, without regard to case; false only where it surely does
// not. An ASCII text is searched where it lies for an ASCII `what`, as both read the same as Latin-1 and
// fold their case alike there, so a band's cells are passed over without being turned into strings. Any
// other text answers true, and so does any other `what`: the Kelvin sign folds to "k", the long s to "s".
bool mayHold(QByteArrayView utf8, const QString& what, bool asciiWhat) {
    if (!asciiWhat) {
        return true;
    }
    for (const char byte : utf8) {
        if (static_cast<unsigned char>(byte) >= 0x80) {
            return true;
        }
    }
    return QLatin1StringView(utf8).contains(what, Qt::CaseInsensitive);
}

} // namespace

QString Worksheet::searchText(const Cell& cell) const {
    return cell.hasFormula() ? u'=' + cell.formula() : valueOf(cell).text;
}

Result<std::optional<CellPosition>> Worksheet::find(const QString& what, const QString& area,
                                                    const CellPosition& after) const {
    const auto range = CellRange::parse(area);
    if (!range) {
        return invalidRangeError(area);
    }
    if (what.isEmpty()) {
        return std::optional<CellPosition>();
    }
    // Column by column: a cell's place in the search order.
    const auto order = [&](const CellPosition& cell) {
        return qint64(cell.column - range->first.column) * range->rowCount() + (cell.row - range->first.row);
    };
    const qint64 start = range->contains(after) ? order(after) : -1;
    std::optional<CellPosition> next;
    std::optional<CellPosition> wrapped;
    for (auto row = rows_.lower_bound(range->first.row); row != rows_.end() && row->first <= range->last.row;
         ++row) {
        for (auto cell = row->second.cells.lower_bound(range->first.column);
             cell != row->second.cells.end() && cell->first <= range->last.column; ++cell) {
            if (!searchText(cell->second).contains(what, Qt::CaseInsensitive)) {
                continue;
            }
            const CellPosition position{row->first, cell->first};
            const qint64 place = order(position);
            std::optional<CellPosition>& candidate = place > start ? next : wrapped;
            if (!candidate || place < order(*candidate)) {
                candidate = position;
            }
        }
    }
    return next ? next : wrapped;
}

Status Worksheet::replace(const QString& what, const QString& replacement, const QString& area) {
    const auto range = CellRange::parse(area);
    if (!range) {
        return invalidRangeError(area);
    }
    if (what.isEmpty()) {
        return Status::success();
    }
    const bool asciiWhat =
        std::all_of(what.begin(), what.end(), [](QChar character) { return character.unicode() < 0x80; });
    for (auto row = rows_.lower_bound(range->first.row); row != rows_.end() && row->first <= range->last.row;
         ++row) {
        for (auto cell = row->second.cells.lower_bound(range->first.column);
             cell != row->second.cells.end() && cell->first <= range->last.column; ++cell) {
            Cell& target = cell->second;
            if (target.hasFormula()) {
                if (!mayHold(target.formulaUtf8(), what, asciiWhat)) {
                    continue;
                }
                if (QString formula = target.formula(); formula.contains(what, Qt::CaseInsensitive)) {
                    target.setFormula(formula.replace(what, replacement, Qt::CaseInsensitive));
                    formulaCells_.add({row->first, cell->first}); // its references may have changed
                }
            } else if (target.type == CellType::Text &&
                       mayHold(book_->texts.bytes(target.textSpan()), what, asciiWhat)) {
                if (QString text = target.text(book_->texts); text.contains(what, Qt::CaseInsensitive)) {
                    target.setTextSpan(
                        book_->texts.add(text.replace(what, replacement, Qt::CaseInsensitive)));
                    target.setRichText({});
                }
            }
        }
    }
    return Status::success();
}

Status Worksheet::replaceCells(const QString& what, const QString& text, const QString& area) {
    const auto range = CellRange::parse(area);
    if (!range) {
        return invalidRangeError(area);
    }
    if (what.isEmpty()) {
        return Status::success();
    }
    QList<CellPosition> found;
    for (auto row = rows_.lower_bound(range->first.row); row != rows_.end() && row->first <= range->last.row;
         ++row) {
        for (auto cell = row->second.cells.lower_bound(range->first.column);
             cell != row->second.cells.end() && cell->first <= range->last.column; ++cell) {
            if (searchText(cell->second).contains(what, Qt::CaseInsensitive)) {
                found.append({row->first, cell->first});
            }
        }
    }
    for (const CellPosition& position : std::as_const(found)) {
        const Status written = setText(position, text);
        if (!written.ok()) {
            return written;
        }
    }
    return Status::success();
}

} // namespace dovra::spreadsheet
