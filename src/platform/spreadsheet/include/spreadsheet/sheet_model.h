#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <map>
#include <memory>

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
