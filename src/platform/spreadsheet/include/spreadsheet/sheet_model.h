#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace dovra::spreadsheet {

// Attributes kept as the file stored them, for what the layer reads but does not change.
using Attributes = QList<QPair<QByteArray, QByteArray>>;

enum class CellType : quint8 { Blank, Number, Text, Boolean, Error };

// The texts of a workbook's cells, one after another in UTF-8 in one block: a cell keeps only where its
// text lies, and the cells of one shared text all point to its single copy. A text no cell shows any more
// stays until the workbook goes, as cells seldom change their texts.
class TextStore {
public:
    // Where a text lies: its offset in the block above its size in bytes.
    using Span = quint64;
    // No spreadsheet writes a longer cell (it takes 32,767 characters); a longer text is cut to it.
    static constexpr qsizetype kMaxBytes = (qsizetype(1) << 24) - 1;

    Span add(QByteArrayView utf8);
    Span add(QStringView text);
    QByteArrayView bytes(Span span) const {
        return QByteArrayView(bytes_.constData() + qsizetype(span >> 24), qsizetype(span & kMaxBytes));
    }
    QString text(Span span) const { return QString::fromUtf8(bytes(span)); }
    void clear() { bytes_.resize(0); }
    // Gives back the room the block took beyond its texts.
    void squeeze() { bytes_.squeeze(); }
    void reserve(qsizetype size) { bytes_.reserve(size); }

private:
    QByteArray bytes_;
};

// What fewer cells still carry besides a formula: an array area, or the formatted runs of their text.
struct CellExtras {
    QString arrayRange;  // the area of an array formula, on its first cell
    QByteArray richText; // the formatted runs as stored, while the text is unchanged
};

// One stored cell: a constant, or a formula with the value last computed for it. A plain cell is 16 bytes:
// its number, or where its text lies in the workbook's TextStore; formulas and formatted runs are kept
// apart with the value, so the many plain cells of a large sheet stay small.
class Cell {
public:
    CellType type = CellType::Blank; // Blank: only a format

private:
    bool body_ = false; // the value and extras are kept apart

public:
    quint32 style = 0; // index into the workbook's cell formats

    Cell() = default;
    Cell(const Cell& other) : type(other.type), style(other.style), value_(other.value_) {
        if (other.body_) {
            const Body* kept = other.value_.body();
            value_.setBody(Body::make(
                kept->bits(), kept->extras() ? new CellExtras(*kept->extras()) : nullptr, kept->formula()));
            body_ = true;
        }
    }
    Cell& operator=(const Cell& other) {
        Cell copy(other);
        return *this = std::move(copy);
    }
    Cell(Cell&& other) noexcept
        : type(other.type), body_(other.body_), style(other.style), value_(other.value_) {
        other.body_ = false;
    }
    Cell& operator=(Cell&& other) noexcept {
        if (this != &other) {
            drop();
            type = other.type;
            style = other.style;
            body_ = std::exchange(other.body_, false);
            value_ = other.value_;
        }
        return *this;
    }
    ~Cell() { drop(); }

    // Number and Boolean (0 or 1); 0 for the others.
    double number() const {
        if (type != CellType::Number && type != CellType::Boolean) {
            return 0;
        }
        return std::bit_cast<double>(bits());
    }
    // Text; Error as "#N/A" and the like; empty for the others.
    TextStore::Span textSpan() const {
        if (type != CellType::Text && type != CellType::Error) {
            return 0;
        }
        return TextStore::Span(bits());
    }
    QString text(const TextStore& texts) const { return texts.text(textSpan()); }

    // The value alone; the type is set apart.
    void setNumber(double number) { setBits(std::bit_cast<quint64>(number)); }
    void setTextSpan(TextStore::Span span) { setBits(span); }

    bool hasFormula() const { return body_ && value_.body()->size != 0; }
    // Without "="; empty for a constant. Kept in UTF-8, as the file writes it.
    QByteArrayView formulaUtf8() const { return body_ ? value_.body()->formula() : QByteArrayView(); }
    QString formula() const { return QString::fromUtf8(formulaUtf8()); }
    const QString& arrayRange() const { return extras() ? extras()->arrayRange : kNoExtras.arrayRange; }
    const QByteArray& richText() const { return extras() ? extras()->richText : kNoExtras.richText; }
    void setFormula(QStringView formula) { setFormulaUtf8(formula.toUtf8()); }
    void setFormulaUtf8(QByteArrayView formula) {
        if (!body_ && formula.isEmpty()) {
            return;
        }
        Body* kept = body();
        if (kept->size == formula.size()) {
            std::copy(formula.begin(), formula.end(), kept->text());
            return;
        }
        value_.setBody(Body::make(kept->bits(), kept->extras(), formula));
        kept->setExtras(nullptr);
        Body::destroy(kept);
    }
    void setArrayRange(const QString& range) { setExtra(&CellExtras::arrayRange, range); }
    void setRichText(const QByteArray& runs) { setExtra(&CellExtras::richText, runs); }

private:
    // A formula cell's, in one block with the formula's text behind it: a band formula of a dozen
    // characters takes 32 or 48 bytes, as a band of formulas holds thousands. The rarer extras are
    // apart again. The fields are kept as bytes so that the text starts 20 bytes in.
    struct Body {
        quint32 size;                 // of the formula's text, in bytes
        unsigned char bitsBytes[8];   // the value, read as the cell's inline one
        unsigned char extrasBytes[8]; // owned CellExtras*; none for most

        static Body* make(quint64 bits, CellExtras* extras, QByteArrayView formula) {
            auto* made = static_cast<Body*>(::operator new(sizeof(Body) + std::size_t(formula.size())));
            made->size = quint32(formula.size());
            made->setBits(bits);
            made->setExtras(extras);
            std::copy(formula.begin(), formula.end(), made->text());
            return made;
        }
        static void destroy(Body* body) {
            delete body->extras();
            ::operator delete(body);
        }
        quint64 bits() const { return load<quint64>(bitsBytes); }
        void setBits(quint64 bits) { std::memcpy(bitsBytes, &bits, sizeof bits); }
        CellExtras* extras() const { return load<CellExtras*>(extrasBytes); }
        void setExtras(CellExtras* extras) { std::memcpy(extrasBytes, &extras, sizeof extras); }
        char* text() { return reinterpret_cast<char*>(this + 1); }
        QByteArrayView formula() const { return {reinterpret_cast<const char*>(this + 1), qsizetype(size)}; }

    private:
        template <typename T> static T load(const unsigned char* bytes) {
            T value;
            std::memcpy(&value, bytes, sizeof value);
            return value;
        }
    };
    static_assert(sizeof(Body) == 20);
    static inline const CellExtras kNoExtras{};

    quint64 bits() const { return body_ ? value_.body()->bits() : value_.bits(); }
    void setBits(quint64 bits) {
        if (body_) {
            value_.body()->setBits(bits);
        } else {
            value_.setBits(bits);
        }
    }
    const CellExtras* extras() const { return body_ ? value_.body()->extras() : nullptr; }
    Body* body() {
        if (!body_) {
            // The value moves into the body as it is, as the type may come later.
            value_.setBody(Body::make(value_.bits(), nullptr, {}));
            body_ = true;
        }
        return value_.body();
    }
    template <typename Field, typename Value> void setExtra(Field CellExtras::*field, const Value& value) {
        if (!extras() && value.isEmpty()) {
            return;
        }
        Body* kept = body();
        if (!kept->extras()) {
            kept->setExtras(new CellExtras());
        }
        kept->extras()->*field = value;
    }
    void drop() {
        if (body_) {
            Body::destroy(value_.body());
            body_ = false;
        }
    }

    // The number's bits, the text's span, or the body; kept at 4-byte alignment, so that a cell beside its
    // column takes 20 bytes.
    class Value {
    public:
        quint64 bits() const { return load<quint64>(); }
        void setBits(quint64 bits) { std::memcpy(bytes_, &bits, sizeof bits); }
        Body* body() const { return load<Body*>(); }
        void setBody(Body* body) { std::memcpy(bytes_, &body, sizeof body); }

    private:
        template <typename T> T load() const {
            T value;
            std::memcpy(&value, bytes_, sizeof value);
            return value;
        }
        alignas(4) unsigned char bytes_[8] = {};
    } value_;
};
static_assert(sizeof(Cell) == 16 && sizeof(std::pair<int, Cell>) == 20);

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
    void reserve(qsizetype count) { cells_.reserve(size_t(count)); }
    // Gives back the room a row grown cell by cell took beyond its cells.
    void shrink() {
        if (cells_.capacity() > cells_.size()) {
            cells_.shrink_to_fit();
        }
    }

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
