/*
 * A table model that lays out annotations as a time grid, one column per day and rows in time
 * order. setDays fixes the period and empties the grid; fill then places the occurrences by the
 * day and headers it set, so it must come second. A minute gets as many rows as its busiest day
 * needs and none if nothing falls on it. minutes_ holds the minute of each row, and cells_ holds
 * the cells row after row.
 */
#include <agenda_views/rejilla_agenda.h>

#include <agenda/imagenes_agenda.h>

#include <QColor>
#include <algorithm>

namespace dovra::Agenda {
namespace {

constexpr int kMinutesPerDay = 24 * 60;
// The text of the day headers and time labels.
const QColor kFixedText(38, 36, 132);

} // namespace

// Minutes since midnight as hours and minutes: 545 gives 545 / 60 = 9 and 545 % 60 = 5, so
// "09:05".
QString TextoHora(int minuto) {
    return QStringLiteral("%1:%2")
        .arg(minuto / 60, 2, 10, QLatin1Char('0'))
        .arg(minuto % 60, 2, 10, QLatin1Char('0'));
}

RejillaAgenda::RejillaAgenda(QObject* parent) : QAbstractTableModel(parent), minutes_{-1} {}

void RejillaAgenda::setDays(const QDate& first, QStringList headers) {
    beginResetModel();
    first_ = first;
    headers_ = std::move(headers);
    // An empty grid keeps one row with minute -1, which has no time label; cells_ therefore needs
    // one cell per column.
    minutes_ = {-1};
    cells_.assign(std::size_t(headers_.size()), Cell{});
    endResetModel();
}

// Works in two passes: the first counts the occurrences per minute and day to size the rows, the
// second places them. With two at 09:00 on Monday and one at 09:00 on Tuesday, 09:00 gets two rows
// and Tuesday's second cell stays blank.
void RejillaAgenda::fill(const std::vector<Anotacion>& anotaciones,
                         const std::vector<Occurrence>& ocurrencias, const QHash<qint32, int>& pictures) {
    const int columns = int(headers_.size());
    // Column of each occurrence, -1 for a day the grid has no column for.
    std::vector<int> columnOf(ocurrencias.size(), -1);
    // One flat table, minute by minute: with 7 columns, 09:00 (minute 540) in column 2 is at 540 *
    // 7 + 2 = 3782.
    std::vector<int> counts(std::size_t(kMinutesPerDay) * std::size_t(columns), 0);
    for (std::size_t i = 0; i < ocurrencias.size(); ++i) {
        const Occurrence& ocurrencia = ocurrencias[i];
        const qint64 column = first_.daysTo(ocurrencia.day);
        // Leaves out days before or after the period, columns with an empty header and minutes
        // outside the day. These checks also keep the indexes into counts within bounds.
        if (column < 0 || column >= columns || headers_[int(column)].isEmpty() || ocurrencia.minute < 0 ||
            ocurrencia.minute >= kMinutesPerDay) {
            continue;
        }
        columnOf[i] = int(column);
        ++counts[std::size_t(ocurrencia.minute) * std::size_t(columns) + std::size_t(column)];
    }
    // The first row of each minute, and the rows in time order.
    std::vector<int> firstRow(kMinutesPerDay, 0);
    std::vector<int> minutes;
    for (int minute = 0; minute < kMinutesPerDay; ++minute) {
        firstRow[std::size_t(minute)] = int(minutes.size());
        const auto begin = counts.begin() + std::ptrdiff_t(minute) * columns;
        // Without columns the range is empty and max_element would return its end, which must not
        // be dereferenced.
        const int busiest = columns > 0 ? *std::max_element(begin, begin + columns) : 0;
        minutes.insert(minutes.end(), std::size_t(busiest), minute);
    }
    if (minutes.empty()) {
        minutes.push_back(-1);
    }
    // The reset starts only once the new rows are worked out, so attached views see the old grid
    // until then.
    beginResetModel();
    minutes_ = std::move(minutes);
    cells_.assign(minutes_.size() * std::size_t(columns), Cell{});
    // From here counts holds how many occurrences are already placed in each minute and day.
    std::fill(counts.begin(), counts.end(), 0);
    for (std::size_t i = 0; i < ocurrencias.size(); ++i) {
        if (columnOf[i] < 0) {
            continue;
        }
        const Occurrence& ocurrencia = ocurrencias[i];
        int& placed =
            counts[std::size_t(ocurrencia.minute) * std::size_t(columns) + std::size_t(columnOf[i])];
        // Occurrences that share a minute and a day go one below the other, in the order of
        // ocurrencias.
        const int row = firstRow[std::size_t(ocurrencia.minute)] + placed++;
        // annotation is an index into anotaciones, so both vectors must come from the same
        // reading.
        const Anotacion& anotacion = anotaciones[ocurrencia.annotation];
        cells_[std::size_t(row) * std::size_t(columns) + std::size_t(columnOf[i])] =
            Cell{anotacion.codigo, anotacion.categoria > 0 ? pictures.value(anotacion.categoria) : 0,
                 anotacion.descripcion};
    }
    endResetModel();
}

// Does not check its arguments; code does so before calling, and data relies on a valid index.
const RejillaAgenda::Cell& RejillaAgenda::cell(int row, int column) const {
    return cells_[std::size_t(row) * std::size_t(headers_.size()) + std::size_t(column)];
}

qint32 RejillaAgenda::code(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return 0;
    }
    return cell(row, column).code;
}

QString RejillaAgenda::timeLabel(int row) const {
    if (row < 0 || row >= rowCount() || minutes_[std::size_t(row)] < 0) {
        return {};
    }
    return TextoHora(minutes_[std::size_t(row)]);
}

// Each picture is loaded once and kept in icons_. The icon is returned by value because a later
// insertion could move the stored ones.
QIcon RejillaAgenda::icon(int picture) const {
    auto found = icons_.constFind(picture);
    if (found == icons_.constEnd()) {
        found = icons_.insert(picture, ImagenesAgenda::CategoriaPequena(picture));
    }
    return *found;
}

// A valid parent means a cell, and cells have no children in a flat table.
int RejillaAgenda::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(minutes_.size());
}

int RejillaAgenda::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant RejillaAgenda::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const Cell& shown = cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return shown.text;
    case Qt::DecorationRole:
        return shown.picture > 0 ? QVariant(icon(shown.picture)) : QVariant();
    case kCodeRole:
        return shown.code;
    default:
        return {};
    }
}

// Colour and alignment are answered before the orientation is looked at, so they apply to day
// headers and time labels alike.
QVariant RejillaAgenda::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::ForegroundRole) {
        return kFixedText;
    }
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return orientation == Qt::Horizontal ? headers_.value(section) : timeLabel(section);
}

} // namespace dovra::Agenda
