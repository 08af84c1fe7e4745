/*
 * Keeps the rows of a register list and answers the views' questions about their text, pictures,
 * check boxes, bold type and headings. Rows come all at once through load or setRows, or singly
 * through append and replace; the check marks, bold marks and built sort keys are parallel to
 * them, so a row's number means the same in each. The map from code to row and each column's sort
 * keys are built when first needed. Sorting never moves the rows: rankRows turns a column's keys
 * into ranks, lessThan compares them for the proxy that holds the shown order, and whatever adds,
 * replaces or removes a row drops the ranks.
 */
#include <foundation/register_model.h>

#include <db/recordset.h>
#include <foundation/general.h>

#include <QApplication>
#include <QDate>
#include <QFont>
#include <QStyle>
#include <QTime>
#include <algorithm>
#include <numeric>

namespace dovra {
namespace {

// Only the length and the two dashes are tested: "2024-03-05 10:20:00" passes, "05/03/2024" does
// not. The length goes first because at() needs a position inside the text.
bool isStoredDate(const QString& text) {
    return text.size() >= 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-');
}

// The time part of a date cell ("HH:MM:SS" or "H:MM" after the date and a blank); empty without one.
QString timeOf(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text.mid(blank + 1).trimmed();
}

// The hidden twin of a date column: "YYYY/MM/DD", with " HH:MM" for a date and time.
QString sortableDate(const QString& text, bool withTime) {
    if (text.isEmpty()) {
        return {};
    }
    // Year first and in fixed width, so that comparing bytes compares dates. The stored form is
    // merely cut and its dashes turned; other forms are read as a date first.
    QString date;
    if (isStoredDate(text)) {
        date = text.left(10);
        date.replace(QLatin1Char('-'), QLatin1Char('/'));
    } else if (const QDate read = General::LeerFecha(text); read.isValid()) {
        date = read.toString(QStringLiteral("yyyy/MM/dd"));
    } else {
        // A text that cannot be read gets the same key as an empty cell.
        return {};
    }
    if (!withTime) {
        return date;
    }
    // "2024-03-05 9:07:45" gives "2024/03/05 09:07": the hour is padded so that 09 comes before
    // 10, and the seconds are dropped, so moments within one minute share a key. A time that
    // cannot be read leaves the date alone.
    const QString time = timeOf(text);
    QTime moment = QTime::fromString(time, QStringLiteral("H:mm:ss"));
    if (!moment.isValid()) {
        moment = QTime::fromString(time, QStringLiteral("H:mm"));
    }
    return moment.isValid() ? date + QLatin1Char(' ') + moment.toString(QStringLiteral("HH:mm")) : date;
}

// The time is added just as the cell has it, seconds included, unlike in the sort key. Without a
// date the time is not shown either.
QString shownDate(const QString& text, bool withTime) {
    const QString date = General::NormalizarFecha(text);
    const QString time = withTime ? timeOf(text) : QString();
    return date.isEmpty() || time.isEmpty() ? date : date + QLatin1Char(' ') + time;
}

// "DD/MM/YYYY HH:MM", from the stored date and time or from a date and time in the short form; the date
// alone where there is no time.
QString minuteText(const QString& text) {
    // The sort key does the reading: from "2024/03/05 09:07" the first ten characters are the day,
    // and the rest, " 09:07", brings its own blank. The result is "05/03/2024 09:07"; a day that
    // is not valid gives an empty text.
    const QString sortable = sortableDate(text, true);
    const QDate day = QDate::fromString(sortable.left(10), QStringLiteral("yyyy/MM/dd"));
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) + sortable.mid(10) : QString();
}

// The kinds whose sort key comes from sortableDate. DateText is not among them: its cells sort as
// the texts they are.
bool isDated(ColumnKind kind) {
    return kind == ColumnKind::Date || kind == ColumnKind::DateTime || kind == ColumnKind::Minute;
}

} // namespace

RegisterModel::RegisterModel(QList<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {
    // One set of keys for each column, in the columns' order, so a column's number finds its keys.
    sortKeys_.reserve(std::size_t(columns_.size()));
    for (const ListColumn& column : columns_) {
        sortKeys_.emplace_back(isDated(column.kind) ? db::TextKeys::Kind::Bytewise
                                                    : db::TextKeys::Kind::Text);
    }
}

void RegisterModel::setImages(QHash<QString, QIcon> images) {
    images_ = std::move(images);
    if (!rows_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
    }
}

ListRow RegisterModel::rowOf(const db::Recordset& records, const QString& keyField,
                             const ImageRule& image) const {
    return readRow(records, fieldsOf(records, keyField), image);
}

// Slot 0 is the key field and slot n + 1 is column n, the layout readRow counts on.
std::vector<int> RegisterModel::fieldsOf(const db::Recordset& records, const QString& keyField) const {
    std::vector<int> fields{records.fieldIndex(keyField)};
    for (const ListColumn& column : columns_) {
        fields.push_back(records.fieldIndex(column.field));
    }
    return fields;
}

ListRow RegisterModel::readRow(const db::Recordset& records, const std::vector<int>& fields,
                               const ImageRule& image) const {
    ListRow row;
    row.code = records.value(fields[0]).toString();
    // The rule may be an empty function, which leaves the row without a picture name.
    row.image = image ? image(records) : QString();
    row.cells.reserve(columns_.size());
    // A negative field number still adds an empty cell; skipping it would shift the later cells
    // into the wrong columns.
    for (std::size_t column = 1; column < fields.size(); ++column) {
        row.cells << (fields[column] < 0 ? QString() : records.value(fields[column]).toString());
    }
    return row;
}

// The rows read replace the old ones whatever the status: a failure halfway leaves those read so
// far, and one at moveFirst leaves the list empty. Only the returned status tells a short list
// from a whole one.
db::Status RegisterModel::load(db::Recordset& records, const QString& keyField, const ImageRule& image) {
    std::vector<ListRow> rows;
    const std::vector<int> fields = fieldsOf(records, keyField);
    db::Status status = records.moveFirst();
    if (status.ok()) {
        rows.reserve(std::size_t(records.recordCount()));
        for (; !records.eof() && status.ok(); status = records.moveNext()) {
            rows.push_back(readRow(records, fields, image));
        }
    }
    setRows(std::move(rows));
    return status;
}

// Checks and bold marks start cleared, even for codes that were there before. The sort mark on the
// heading is left as it was.
void RegisterModel::setRows(std::vector<ListRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    checked_.assign(rows_.size(), 0);
    bold_.assign(rows_.size(), 0);
    for (db::TextKeys& keys : sortKeys_) {
        keys.clear();
    }
    rowByCode_.clear();
    codesIndexed_ = false;
    rankedColumn_ = -1;
    endResetModel();
}

// With a repeated code the last row wins, since each insert replaces the earlier entry.
void RegisterModel::indexCodes() const {
    rowByCode_.clear();
    rowByCode_.reserve(qsizetype(rows_.size()));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rowByCode_.insert(rows_[i].code, int(i));
    }
    codesIndexed_ = true;
}

int RegisterModel::rowOfCode(const QString& code) const {
    if (!codesIndexed_) {
        indexCodes();
    }
    return rowByCode_.value(code, -1);
}

void RegisterModel::append(ListRow row) {
    // The count before the insertion is the new row's number: after three rows, it is 3.
    const int at = rowCount();
    beginInsertRows({}, at, at);
    rankedColumn_ = -1;
    // The code must be read before the row is moved away below. An index not built yet needs
    // nothing, as building it will take in this row.
    if (codesIndexed_) {
        rowByCode_.insert(row.code, at);
    }
    rows_.push_back(std::move(row));
    checked_.push_back(0);
    bold_.push_back(0);
    // sortText reads the row from rows_, so this has to follow the push_back. Keys that cannot
    // take the new text are cleared, and ensureSortKeys builds them afresh when next needed.
    for (std::size_t column = 0; column < sortKeys_.size(); ++column) {
        if (sortKeys_[column].isBuilt() && !sortKeys_[column].append(sortText(at, int(column)))) {
            sortKeys_[column].clear();
        }
    }
    endInsertRows();
}

// The row keeps its place, its check and its bold mark; only its contents change. The index must
// be that of an existing row.
void RegisterModel::replace(int index, ListRow row) {
    // Done before the new row is moved in, while the old code can still be read.
    if (codesIndexed_ && row.code != rows_[std::size_t(index)].code) {
        rowByCode_.remove(rows_[std::size_t(index)].code);
        rowByCode_.insert(row.code, index);
    }
    rows_[std::size_t(index)] = std::move(row);
    rankedColumn_ = -1;
    for (std::size_t column = 0; column < sortKeys_.size(); ++column) {
        if (sortKeys_[column].isBuilt() &&
            !sortKeys_[column].replace(std::size_t(index), sortText(index, int(column)))) {
            sortKeys_[column].clear();
        }
    }
    emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
}

void RegisterModel::removeRowAt(int index) {
    beginRemoveRows({}, index, index);
    rankedColumn_ = -1;
    rows_.erase(rows_.begin() + index);
    checked_.erase(checked_.begin() + index);
    bold_.erase(bold_.begin() + index);
    // Keys not built hold no entry for the row, so there is nothing to erase.
    for (db::TextKeys& keys : sortKeys_) {
        if (keys.isBuilt()) {
            keys.erase(std::size_t(index));
        }
    }
    // Rows after it move up: the index of codes is rebuilt when it is next asked.
    codesIndexed_ = false;
    endRemoveRows();
}

// Rows and checks are kept; the reset makes the views ask again for flags and check states.
void RegisterModel::setCheckable(bool checkable) {
    beginResetModel();
    checkable_ = checkable;
    endResetModel();
}

void RegisterModel::setChecked(int index, bool checked) {
    checked_[std::size_t(index)] = checked ? 1 : 0;
    const QModelIndex at = this->index(index, 0);
    emit dataChanged(at, at, {Qt::CheckStateRole});
}

void RegisterModel::setBold(int index, bool bold) {
    bold_[std::size_t(index)] = bold ? 1 : 0;
    // The whole row is announced because data gives the bold font in each column. RegisterList
    // also watches for this role to widen its date columns.
    emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1), {Qt::FontRole});
}

void RegisterModel::setAllChecked(bool checked) {
    if (rows_.empty()) {
        return;
    }
    std::fill(checked_.begin(), checked_.end(), checked ? 1 : 0);
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

// Works on a copy and hands it to replace, which brings the sort keys, the ranks and the views up
// to date. The code does not change, so the row is still found by it.
void RegisterModel::rename(int index, const QString& text) {
    ListRow row = rows_[std::size_t(index)];
    if (row.cells.isEmpty()) {
        row.cells << text;
    } else {
        row.cells[0] = text;
    }
    replace(index, std::move(row));
}

// Sets only the arrow on the heading; the sorting itself is asked of the proxy. The column marked
// before is announced too, so that it loses its arrow.
void RegisterModel::setSortMark(int column, Qt::SortOrder order) {
    const int previous = sortColumn_;
    sortColumn_ = column;
    sortOrder_ = order;
    if (previous >= 0 && previous != column) {
        emit headerDataChanged(Qt::Horizontal, previous, previous);
    }
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString RegisterModel::sortText(int index, int column) const {
    const ListColumn& declared = columns_[column];
    // A row with fewer cells than columns gives an empty text here.
    const QString text = rows_[std::size_t(index)].cells.value(column);
    switch (declared.kind) {
    case ColumnKind::Date:
        return sortableDate(text, false);
    case ColumnKind::DateTime:
    case ColumnKind::Minute:
        return sortableDate(text, true);
    case ColumnKind::PaddedCode:
        return General::RellenarDerecha(text, declared.padWidth);
    case ColumnKind::Text:
    case ColumnKind::Picture:
    case ColumnKind::DateText:
        break;
    }
    return text;
}

// Once built, the keys are kept in step by append, replace and removeRowAt, so a later sort of the
// column need not read the texts again.
void RegisterModel::ensureSortKeys(int column) const {
    db::TextKeys& keys = sortKeys_[std::size_t(column)];
    if (!keys.isBuilt()) {
        keys.build(rows_.size(), [this, column](std::size_t row) { return sortText(int(row), column); });
    }
}

// Compares the keys in one sort, so that the proxy's many comparisons are of plain integers. Keys
// "b", "a", "b" give the order 1, 0, 2 and the ranks 1, 0, 1.
void RegisterModel::rankRows(int column) const {
    if (column < 0 || column >= columnCount() || column == rankedColumn_) {
        return;
    }
    ensureSortKeys(column);
    const db::TextKeys& keys = sortKeys_[std::size_t(column)];
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&keys](int left, int right) {
        return keys.compare(std::size_t(left), std::size_t(right)) < 0;
    });
    ranks_.resize(rows_.size());
    int rank = 0;
    for (std::size_t at = 0; at < order.size(); ++at) {
        // The rank grows only where the key does: rows with equal keys must share one, or lessThan
        // would put one before the other.
        if (at > 0 && keys.compare(std::size_t(order[at - 1]), std::size_t(order[at])) < 0) {
            ++rank;
        }
        ranks_[std::size_t(order[at])] = rank;
    }
    rankedColumn_ = column;
}

// After a row changes there are no ranks, and the keys are compared directly until rankRows is
// called again.
bool RegisterModel::lessThan(int left, int right, int column) const {
    if (column == rankedColumn_) {
        return ranks_[std::size_t(left)] < ranks_[std::size_t(right)];
    }
    ensureSortKeys(column);
    return sortKeys_[std::size_t(column)].compare(std::size_t(left), std::size_t(right)) < 0;
}

int RegisterModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int RegisterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RegisterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const ListRow& shown = rows_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = shown.cells.value(index.column());
        const ColumnKind kind = columns_[index.column()].kind;
        if (kind == ColumnKind::Minute) {
            return minuteText(text);
        }
        if (kind == ColumnKind::Date || kind == ColumnKind::DateTime) {
            return shownDate(text, kind == ColumnKind::DateTime);
        }
        if (kind == ColumnKind::Picture) {
            return {}; // the picture alone
        }
        return text;
    }
    case Qt::EditRole:
        // The cell as kept, not in its shown form; RegisterList::text reads picture columns
        // through this role.
        return shown.cells.value(index.column());
    case Qt::DecorationRole:
        if (index.column() == 0) {
            return images_.value(shown.image);
        }
        if (columns_[index.column()].kind == ColumnKind::Picture) {
            const QString state = shown.cells.value(index.column());
            // The cell's text is the picture's name in capitals: "ab" looks for "AB", so the
            // images must be keyed that way.
            return state.isEmpty() ? QVariant() : QVariant(images_.value(state.toUpper()));
        }
        return {};
    case Qt::CheckStateRole:
        if (!checkable_ || index.column() != 0) {
            // An empty value means no check box at all, which is not the same as an unchecked one.
            return {};
        }
        return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
        if (!isBold(index.row())) {
            return {};
        } else {
            // Only the weight is set; the delegate takes the rest of the font from the view.
            QFont font;
            font.setBold(true);
            return font;
        }
    case kCodeRole:
        return shown.code;
    case kSortRole:
        return sortText(index.row(), index.column());
    default:
        return {};
    }
}

bool RegisterModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the first column can be changed, the same limit flags sets for the views.
    if (!index.isValid() || index.column() != 0) {
        return false;
    }
    if (checkable_ && role == Qt::CheckStateRole) {
        setChecked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    if (editable_ && role == Qt::EditRole) {
        rename(index.row(), value.toString());
        return true;
    }
    return false;
}

Qt::ItemFlags RegisterModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags shown = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0) {
        if (checkable_) {
            shown |= Qt::ItemIsUserCheckable;
        }
        if (editable_) {
            shown |= Qt::ItemIsEditable;
        }
    }
    return shown;
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return columns_[section].header;
    }
    if (role == Qt::DecorationRole && section == sortColumn_) {
        return QApplication::style()->standardIcon(sortOrder_ == Qt::AscendingOrder ? QStyle::SP_ArrowUp
                                                                                    : QStyle::SP_ArrowDown);
    }
    return {};
}

} // namespace dovra
