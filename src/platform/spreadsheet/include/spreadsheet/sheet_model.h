#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace dovra::spreadsheet {

// Attributes kept as the file stored them, for what the layer reads but does not change.
using Attributes = QList<QPair<QByteArray, QByteArray>>;

enum class CellType : quint8 { Blank, Number, Text, Boolean, Error };

// What few cells carry besides their value.
struct CellExtras {
    QString formula;     // without "="; empty for a constant
    QString arrayRange;  // the area of an array formula, on its first cell
    QByteArray richText; // the formatted runs as stored, while the text is unchanged
};

// One stored cell: a constant, or a formula with the value last computed for it. Formulas and formatted
// runs are kept apart, so the many plain cells of a large sheet stay small.
class Cell {
public:
    CellType type = CellType::Blank; // Blank: only a format
    quint32 style = 0;               // index into the workbook's cell formats
    double number = 0;               // Number; Boolean as 0 or 1
    QString text;                    // Text; Error as "#N/A" and the like

    Cell() = default;
    Cell(const Cell& other)
        : type(other.type), style(other.style), number(other.number), text(other.text),
          extras_(other.extras_ ? std::make_unique<CellExtras>(*other.extras_) : nullptr) {}
    Cell& operator=(const Cell& other) {
        Cell copy(other);
        return *this = std::move(copy);
    }
    Cell(Cell&&) noexcept = default;
    Cell& operator=(Cell&&) noexcept = default;
    ~Cell() = default;

    const QString& formula() const { return extras_ ? extras_->formula : kNone.formula; }
    const QString& arrayRange() const { return extras_ ? extras_->arrayRange : kNone.arrayRange; }
    const QByteArray& richText() const { return extras_ ? extras_->richText : kNone.richText; }
    void setFormula(const QString& formula) { set(&CellExtras::formula, formula); }
    void setArrayRange(const QString& range) { set(&CellExtras::arrayRange, range); }
    void setRichText(const QByteArray& runs) { set(&CellExtras::richText, runs); }

private:
    static inline const CellExtras kNone{};

    template <typename Field, typename Value> void set(Field CellExtras::*field, const Value& value) {
        if (!extras_ && value.isEmpty()) {
            return;
        }
        if (!extras_) {
            extras_ = std::make_unique<CellExtras>();
        }
        extras_.get()->*field = value;
    }

    std::unique_ptr<CellExtras> extras_;
};

// A row's cells by column, side by side in one block rather than a node a cell; a large sheet holds one
// block a row. Inserting or erasing moves the cells after the place (a row holds few), and so does not
// keep pointers to them.
class RowCells {
public:
    using value_type = std::pair<int, Cell>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    bool empty() const { return cells_.empty(); }
    qsizetype size() const { return qsizetype(cells_.size()); }
    iterator begin() { return cells_.begin(); }
    iterator end() { return cells_.end(); }
    const_iterator begin() const { return cells_.begin(); }
    const_iterator end() const { return cells_.end(); }
    std::vector<value_type>::const_reverse_iterator rbegin() const { return cells_.rbegin(); }

    iterator lower_bound(int column) {
        return std::lower_bound(cells_.begin(), cells_.end(), column, columnBefore);
    }
    const_iterator lower_bound(int column) const {
        return std::lower_bound(cells_.begin(), cells_.end(), column, columnBefore);
    }
    iterator upper_bound(int column) { return lower_bound(column == INT_MAX ? column : column + 1); }
    const_iterator upper_bound(int column) const {
        return lower_bound(column == INT_MAX ? column : column + 1);
    }
    iterator find(int column) {
        const auto found = lower_bound(column);
        return found != end() && found->first == column ? found : end();
    }
    const_iterator find(int column) const {
        const auto found = lower_bound(column);
        return found != end() && found->first == column ? found : end();
    }

    // The cell of the column, made empty where there is none; true when it was made.
    std::pair<iterator, bool> try_emplace(int column) {
        const auto found = lower_bound(column);
        if (found != end() && found->first == column) {
            return {found, false};
        }
        return {cells_.insert(found, value_type{column, Cell()}), true};
    }
    Cell& operator[](int column) { return try_emplace(column).first->second; }
    void insert(const value_type& cell) {
        if (const auto [found, added] = try_emplace(cell.first); added) {
            found->second = cell.second;
        }
    }
    // Appends a cell to the right of every other; the reader's way, column after column.
    void append(int column, Cell&& cell) { cells_.emplace_back(column, std::move(cell)); }
    iterator erase(const_iterator first, const_iterator last) { return cells_.erase(first, last); }
    // Gives back the room a row grown cell by cell took beyond its cells.
    void shrink() { cells_.shrink_to_fit(); }

private:
    static bool columnBefore(const value_type& cell, int column) { return cell.first < column; }

    std::vector<value_type> cells_;
};

struct Row {
    Attributes attributes; // height, format, hidden and the like, without the row number
    RowCells cells;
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
