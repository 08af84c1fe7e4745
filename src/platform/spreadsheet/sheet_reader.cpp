// Reading a worksheet part as it unpacks. The rows are pulled straight from the part's text into cells;
// everything else in the part (its frame: views, columns, merged areas, page setup...) is kept as text
// and parsed into a small document once the rows are out.
#include <spreadsheet/formula_references.h>
#include <spreadsheet/workbook_parts.h>
#include <spreadsheet/xml_support.h>

#include <QDateTime>
#include <charconv>
#include <cmath>
#include <cstring>

namespace dovra::spreadsheet {

namespace {

// How much text each refill asks for. It limits nothing: a longer tag or text is still read, as
// refills go on until its end is found.
constexpr qsizetype kPieceSize = 256 * 1024;

Status damagedSheet(const QString& name, const QString& detail) {
    return Status::failure(QStringLiteral("La hoja %1 del libro está dañada (%2).").arg(name, detail));
}

QByteArrayView trimmed(QByteArrayView text) {
    // The cast is needed because `isspace` is undefined for negative values, which the bytes of
    // accented letters have where `char` is signed.
    while (!text.isEmpty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.chop(1);
    }
    return text;
}

// The whole text must be the number: " 12 " and "+12" give 12, while "12a", an empty text and a
// value too large for the type give nothing. Blanks and the plus sign are taken off first because
// `from_chars` accepts neither.
template <typename Number> std::optional<Number> numberIn(QByteArrayView text) {
    text = trimmed(text);
    if (text.startsWith('+')) {
        text = text.sliced(1);
    }
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.isEmpty()) {
        return std::nullopt;
    }
    return number;
}

// Appends text as the reader gives it: entities and character references decoded (an unknown entity
// stays as written), line ends as "\n", and in an attribute white space as spaces.
void appendDecoded(QByteArray& out, QByteArrayView text, bool attribute) {
    // Most texts need no decoding and are appended in one go. Line feeds and tabs matter only in
    // attributes, where they turn into spaces.
    const bool plain = std::none_of(text.cbegin(), text.cend(), [attribute](char c) {
        return c == '&' || c == '\r' || (attribute && (c == '\n' || c == '\t'));
    });
    if (plain) {
        out.append(text);
        return;
    }
    static const QHash<QByteArray, char> kEntities{
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out.append(attribute ? ' ' : '\n');
            // A "\r\n" pair is one line end, so its second half is passed over; a lone "\r" counts
            // as one too.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else if (attribute && (c == '\n' || c == '\t')) {
            out.append(' ');
        } else if (c == '&') {
            const qsizetype semicolon = text.indexOf(';', i);
            // Without a semicolon the name stays empty, matches nothing below, and the "&" is kept
            // as an ordinary character.
            const QByteArrayView name =
                semicolon < 0 ? QByteArrayView() : text.sliced(i + 1, semicolon - i - 1);
            if (name.startsWith('#')) {
                const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
                const QByteArrayView digits = name.sliced(hex ? 2 : 1);
                quint32 code = 0;
                const auto [end, error] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
                // Both "&#65;" and "&#x41;" give "A". The digits must be used up to the semicolon
                // and give a code from 1 to 0x10FFFF; otherwise the reference stays as written.
                if (error == std::errc() && end == digits.data() + digits.size() && !digits.isEmpty() &&
                    code != 0 && code <= 0x10FFFF) {
                    const char32_t character = code;
                    out.append(QString::fromUcs4(&character, 1).toUtf8());
                    i = semicolon;
                    continue;
                }
            } else if (const auto found = kEntities.constFind(name.toByteArray());
                       found != kEntities.cend()) {
                out.append(*found);
                // Goes on after the semicolon, so decoded characters are not looked at again:
                // "&amp;lt;" gives "&lt;" and not "<".
                i = semicolon;
                continue;
            }
            // Only the "&" is written here. The characters after it pass through the loop as
            // ordinary text, so "&foo;" comes out whole.
            out.append(c);
        } else {
            out.append(c);
        }
    }
}

// The part's text, unpacked a piece at a time. Offsets are counted from the current position; reading
// more may move the text, so a view into it holds only until the next search.
class PartText {
public:
    // Keeps only a reference, so the entry's reader must outlive this object.
    explicit PartText(ZipPackage::EntryReader& reader) : reader_(reader) {}

    // A failed read looks like the end of the part to the searches, which return false or -1 for
    // both. Callers must look here to tell the two apart.
    Status status = Status::success();

    const char* at() const { return buffer_.constData() + position_; }
    qsizetype available() const { return buffer_.size() - position_; }
    // Moves the position only, leaving the bytes in place until the next refill, so views taken
    // before a skip still hold after it. The count must not go beyond `available()`.
    void skip(qsizetype count) { position_ += count; }
    QByteArrayView view(qsizetype count) const { return {at(), count}; }

    // False means that the part ended or failed first; what is left of it can still be read.
    bool ensure(qsizetype count) {
        while (available() < count) {
            if (!more()) {
                return false;
            }
        }
        return true;
    }

    bool startsWith(const char* text) {
        const qsizetype length = qsizetype(std::strlen(text));
        return ensure(length) && std::memcmp(at(), text, size_t(length)) == 0;
    }

    // The offset of `c` at or after `from`; -1 when the part ends first.
    qsizetype find(char c, qsizetype from = 0) {
        for (;;) {
            if (from < available()) {
                if (const void* found = std::memchr(at() + from, c, size_t(available() - from))) {
                    return static_cast<const char*>(found) - at();
                }
            }
            // The bytes already searched are not searched again after a refill. The offset stays
            // right because a refill moves the text and the position together.
            from = qMax(from, available());
            if (!more()) {
                return -1;
            }
        }
    }

    // Looks for the first character and compares the rest there: in "a--->" the search for "-->"
    // tries offset 1, fails, and succeeds at offset 2.
    qsizetype find(const char* text) {
        const qsizetype length = qsizetype(std::strlen(text));
        for (qsizetype from = 0;; ++from) {
            from = find(text[0], from);
            // When the part ends before the whole text would fit here, no later place can hold it
            // either.
            if (from < 0 || !ensure(from + length)) {
                return -1;
            }
            if (std::memcmp(at() + from, text, size_t(length)) == 0) {
                return from;
            }
        }
    }

    // The offset of the ">" that closes the tag starting here, past quoted values; -1 when there is none.
    qsizetype tagEnd() {
        // In `<a b="x>y">` the ">" at offset 7 is inside quotes, so the answer is 10. Only the
        // quote that opened a value closes it, which lets an apostrophe stand inside double
        // quotes.
        char quote = 0;
        for (qsizetype offset = 1;; ++offset) {
            if (offset >= available() && !more()) {
                return -1;
            }
            // The pointer is asked for again each time, because the refill above may have moved
            // the text.
            const char c = at()[offset];
            if (quote != 0) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return offset;
            }
        }
    }

private:
    // Refills the buffer: drops what was passed over, then adds the next piece. False means the
    // end of the part or a failure, and after a failure the reader is not asked again.
    bool more() {
        if (!status.ok()) {
            return false;
        }
        // Dropping the used text only at a refill keeps skip cheap and the buffer small. The
        // position goes back to zero at the same time, so offsets counted from it keep their
        // meaning.
        if (position_ > 0) {
            buffer_.remove(0, position_);
            position_ = 0;
        }
        auto read = reader_.read(buffer_, kPieceSize);
        if (!read.ok()) {
            status = read.status();
            return false;
        }
        return read.value() > 0;
    }

    ZipPackage::EntryReader& reader_;
    QByteArray buffer_;
    qsizetype position_ = 0;
};

// Text is only a starting value for loops: next() never gives it, as it gathers text into its
// `content` argument. Other stands for a "<!" declaration.
enum class TokenKind { End, Text, Start, Close, Other };

// A tag as read; its storage is reused from tag to tag, so reading a cell allocates little.
struct Tag {
    QByteArray name;                                 // as written, with its prefix
    QList<QPair<QByteArray, QByteArray>> attributes; // the first `count` are this tag's
    qsizetype count = 0;
    // The tag closes itself, as in `<c/>`, so no closing token will follow. Whoever reads its
    // contents must check this first or it would run into what comes after.
    bool empty = false;

    QByteArrayView localName() const {
        // Without a prefix the index is -1 and the whole name is taken; "x:row" gives "row".
        const qsizetype colon = name.indexOf(':');
        return QByteArrayView(name).sliced(colon + 1);
    }
    // Compares names as written, prefix included. A missing attribute and an empty one both give
    // an empty view; has() tells them apart. The view points into the tag and ends when the tag is
    // read into again.
    QByteArrayView attribute(QByteArrayView wanted) const {
        for (qsizetype i = 0; i < count; ++i) {
            if (QByteArrayView(attributes[i].first) == wanted) {
                return attributes[i].second;
            }
        }
        return {};
    }
    bool has(QByteArrayView wanted) const {
        return std::any_of(attributes.cbegin(), attributes.cbegin() + count,
                           [&](const auto& attribute) { return QByteArrayView(attribute.first) == wanted; });
    }
};

void setBytes(QByteArray& target, QByteArrayView bytes) {
    // Resizing keeps storage the array already has to itself, so copying in a new name or value
    // seldom allocates.
    target.resize(bytes.size());
    std::memcpy(target.data(), bytes.data(), size_t(bytes.size()));
}

// Splits the inside of a tag ("name a="1" b='2'") into its name and attributes; false when it is not
// well formed.
bool parseTag(QByteArrayView inside, Tag& tag) {
    qsizetype i = 0;
    // False past the end, so the loops below can ask without checking the bounds.
    const auto space = [&](qsizetype at) {
        return at < inside.size() && std::isspace(static_cast<unsigned char>(inside[at]));
    };
    while (i < inside.size() && !space(i)) {
        ++i;
    }
    setBytes(tag.name, inside.first(i));
    tag.count = 0;
    for (;;) {
        while (space(i)) {
            ++i;
        }
        if (i >= inside.size()) {
            // The end is reached between attributes, so the tag is complete; only a missing name
            // is still wrong. Closing tags come this way too, with no attributes.
            return !tag.name.isEmpty();
        }
        const qsizetype nameStart = i;
        while (i < inside.size() && inside[i] != '=' && !space(i)) {
            ++i;
        }
        const QByteArrayView name = inside.sliced(nameStart, i - nameStart);
        while (space(i)) {
            ++i;
        }
        // An attribute without a value, or a value without a name, is not valid XML.
        if (i >= inside.size() || inside[i] != '=' || name.isEmpty()) {
            return false;
        }
        ++i;
        while (space(i)) {
            ++i;
        }
        if (i >= inside.size() || (inside[i] != '"' && inside[i] != '\'')) {
            return false;
        }
        const char quote = inside[i++];
        const qsizetype close = inside.indexOf(quote, i);
        if (close < 0) {
            return false;
        }
        // The list grows only when this tag has more attributes than those read into it before;
        // otherwise old entries are written over.
        if (tag.count == tag.attributes.size()) {
            tag.attributes.append(QPair<QByteArray, QByteArray>());
        }
        auto& [key, value] = tag.attributes[tag.count++];
        setBytes(key, name);
        // Emptied with `resize(0)` because `clear()` would give up the storage that is to be
        // reused.
        value.resize(0);
        appendDecoded(value, inside.sliced(i, close - i), true);
        i = close + 1;
    }
}

// A cell's own reference ("B7"), read without making a string of it; other forms go the long way.
std::optional<CellPosition> cellReference(QByteArrayView text) {
    qsizetype i = 0;
    int column = 0;
    // Letters count in base 26 with A as 1, so "AB" is 1 * 26 + 2 = 28. The check against
    // `kMaxColumn` stops a long run of letters before the number overflows; the digits below are
    // guarded the same way.
    for (; i < text.size() && text[i] >= 'A' && text[i] <= 'Z' && column <= kMaxColumn; ++i) {
        column = column * 26 + (text[i] - 'A' + 1);
    }
    int row = 0;
    const qsizetype digits = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && row <= kMaxRow; ++i) {
        row = row * 10 + (text[i] - '0');
    }
    const CellPosition position{row, column};
    // Taken only when letters and digits use up the whole text and the number has no leading zero.
    // Forms such as "$B$7" or "b7" fail this and go to the general parse.
    if (digits > 0 && i > digits && i == text.size() && text[digits] != '0' && position.isValid()) {
        return position;
    }
    return CellPosition::parse(QString::fromUtf8(text));
}

// The formula written in the first cell of a shared group and where that cell is. The group's
// other cells get it moved by their distance from `origin`.
struct SharedFormula {
    QString formula;
    CellPosition origin;
};

// The elements of a part pulled one after another from its text as it unpacks.
class PartPull {
public:
    // The name serves only for messages; a sheet's reader gives the sheet's name, the shared
    // strings reader the part's.
    PartPull(PartText& text, const QString& name) : text_(text), name_(name) {}

protected:
    // The next token; text runs are kept in `content` (decoded) when given, and the markup as written in
    // `raw`; markup other than elements (comments, instructions, declarations) is skipped, CDATA counts
    // as text.
    Status next(TokenKind& kind, Tag& tag, QByteArray* content, QByteArray* raw);
    // Reads the children of the element named `parent` up to its closing tag, handing each child's start
    // tag (kept in `tag`) to `child`, which reads or skips that child.
    template <typename Child> Status readChildren(QByteArrayView parent, Tag& tag, Child&& child);
    Status readElementText(const Tag& tag, QByteArray& text, QByteArray* raw = nullptr);
    // The text of a rich text element (an inline string, a shared string item), in UTF-8: its runs one
    // after another, phonetic runs left out; `formatted` tells whether it had runs.
    Status readRichText(QByteArrayView parent, QByteArray& text, QByteArray* raw, bool& formatted);
    Status skipElement(const Tag& tag, QByteArray* raw = nullptr);
    Status malformed() const {
        return Status::failure(QStringLiteral("La parte %1 del libro no es un XML válido (%2).")
                                   .arg(name_, QStringLiteral("marcado incompleto")));
    }

    PartText& text_;
    QString name_;

private:
    // The tags met inside a text, a rich text and a skipped element.
    Tag textChild_;
    // Each level has a tag of its own because the methods nest: a rich text reads element text,
    // which in turn skips elements. With one shared tag the inner call would overwrite the name
    // that the outer one still compares.
    Tag richChild_;
    Tag skipChild_;
    QByteArray run_;
};

// Reads one sheet straight into the rows and the formula index it is given, and leaves the rest of
// the part in `frame`. It holds references, so all of these must outlive it, and a failure can
// leave rows half filled.
class SheetReader : public PartPull {
public:
    SheetReader(std::map<int, Row>& rows, FormulaIndex& formulaCells, PartText& text, QByteArray& frame,
                const SharedStrings& sharedStrings, TextStore& texts, DateSystem dateSystem,
                quint32 formatCount, qint64& cellBudget, const QString& sheetName)
        : PartPull(text, sheetName), rows_(rows), formulaCells_(formulaCells), frame_(frame),
          sharedStrings_(sharedStrings), texts_(texts), dateSystem_(dateSystem), formatCount_(formatCount),
          cellBudget_(cellBudget) {}

    Status read();

private:
    Status readRows();
    Status readRow(const Tag& rowTag, int& rowNumber);
    Status readCell(const Tag& cellTag, Row& row, int rowNumber, int& column);
    Status damaged(const QString& detail) const { return damagedSheet(name_, detail); }
    Status cellValue(QByteArrayView type, const QByteArray& value, bool hasValue, Cell& cell,
                     const CellPosition& position);
    // A cell of the common form read straight from the text; false, with nothing read, for any other.
    bool readPlainCell(Row& row, int rowNumber, int& column, Status& status);
    // The position of the cell after `column` in the row, or the one its reference names, when given.
    Status checkedPosition(const QByteArrayView* reference, int rowNumber, int column,
                           CellPosition& position);
    void store(Row& row, const CellPosition& position, Cell&& cell);

    std::map<int, Row>& rows_;
    FormulaIndex& formulaCells_;
    QByteArray& frame_;
    const SharedStrings& sharedStrings_;
    TextStore& texts_;
    DateSystem dateSystem_;
    quint32 formatCount_;
    qint64& cellBudget_;
    // Keyed by the group number the formulas carry. Those numbers belong to one sheet, and a new
    // reader is made for each.
    QHash<int, SharedFormula> sharedFormulas_;
    // The tags met inside a row and a cell, and a cell's value, formula and inline text.
    Tag rowChild_;
    Tag cellChild_;
    qsizetype lastRowCells_ = 0;
    QByteArray value_;
    QByteArray formulaText_;
    QByteArray inlineText_;
};

// Loops over text, comments and CDATA, and returns at an element's tag, a declaration or the end.
// Text is added to `content` without emptying it first, so `a<!-- x -->b` gives "ab"; callers that
// reuse a buffer empty it themselves.
Status PartPull::next(TokenKind& kind, Tag& tag, QByteArray* content, QByteArray* raw) {
    for (;;) {
        // Nothing left means either the end or a failed read. Returning the status with End covers
        // both, so callers must check the status before the kind.
        if (text_.available() == 0 && !text_.ensure(1)) {
            kind = TokenKind::End;
            return text_.status;
        }
        if (*text_.at() != '<') {
            qsizetype end = text_.find('<');
            // No further tag: what is left is text. If a failed read caused this, the next round
            // finds nothing available and returns that failure.
            if (end < 0) {
                end = text_.available();
            }
            const QByteArrayView run = text_.view(end);
            if (raw) {
                raw->append(run);
            }
            if (content) {
                appendDecoded(*content, run, false);
            }
            text_.skip(end);
            continue;
        }
        const char* close = nullptr;
        bool cdata = false;
        // Only markup opening with "<!" or "<?" is other than an element's tag.
        const char second = text_.ensure(2) ? text_.at()[1] : 0;
        if (second == '!' && text_.startsWith("<!--")) {
            close = "-->";
        } else if (second == '!' && text_.startsWith("<![CDATA[")) {
            close = "]]>";
            cdata = true;
        } else if (second == '?') {
            close = "?>";
        }
        if (close) {
            const qsizetype end = text_.find(close);
            // The markup is not closed. A read failure explains that better than a complaint about
            // the XML, so it goes first.
            if (end < 0) {
                return text_.status.ok() ? malformed() : text_.status;
            }
            const qsizetype length = end + qsizetype(std::strlen(close));
            if (raw) {
                raw->append(text_.view(length));
            }
            if (cdata && content) {
                // `<![CDATA[` is nine characters long and `end` lies just before "]]>". The text
                // goes in undecoded, since entities have no meaning there.
                content->append(text_.view(end).sliced(9));
            }
            text_.skip(length);
            continue;
        }
        const qsizetype end = text_.tagEnd();
        if (end < 0) {
            return text_.status.ok() ? malformed() : text_.status;
        }
        const QByteArrayView whole = text_.view(end + 1);
        if (raw) {
            raw->append(whole);
        }
        // The view `whole` is still good after this, because skipping does not move the text and
        // nothing below searches or refills.
        text_.skip(end + 1);
        if (whole.startsWith("<!")) {
            kind = TokenKind::Other; // a declaration: the frame's own parse refuses it
            return Status::success();
        }
        QByteArrayView inside = whole.sliced(1, whole.size() - 2);
        kind = TokenKind::Start;
        if (inside.startsWith('/')) {
            kind = TokenKind::Close;
            inside = inside.sliced(1);
        }
        // An attribute's value ends with its quote, so a slash at the very end can only mean that
        // the element closes itself.
        tag.empty = inside.endsWith('/');
        if (tag.empty) {
            inside.chop(1);
        }
        if (!parseTag(inside, tag)) {
            return malformed();
        }
        return Status::success();
    }
}

// Works in three stages: the frame up to `sheetData`, the rows, and the frame after them. The
// frame collects all the markup outside `sheetData` as written, so it can be parsed on its own
// afterwards.
Status SheetReader::read() {
    TokenKind kind = TokenKind::Text;
    Tag tag;
    bool declaration = false;
    // The frame up to the rows.
    for (;;) {
        const qsizetype before = frame_.size();
        if (Status status = next(kind, tag, nullptr, &frame_); !status.ok()) {
            return status;
        }
        declaration = declaration || kind == TokenKind::Other;
        // A part without rows is accepted here; SheetIo::read still checks from the frame that it
        // is a worksheet.
        if (kind == TokenKind::End) {
            return Status::success();
        }
        if (kind == TokenKind::Start && tag.localName() == "sheetData") {
            // Takes back the start tag, along with any white space or comment that the same call
            // read before it.
            frame_.truncate(before); // the rows are written anew
            break;
        }
    }
    if (!tag.empty && !declaration) {
        if (Status status = readRows(); !status.ok()) {
            return status;
        }
    } else if (!tag.empty) {
        // After a declaration the rows are only passed over, because the part is going to be
        // refused anyway; no cells are made for nothing.
        if (Status status = skipElement(tag); !status.ok()) {
            return status;
        }
    }
    // The frame after the rows.
    for (;;) {
        if (Status status = next(kind, tag, nullptr, &frame_); !status.ok() || kind == TokenKind::End) {
            return status;
        }
    }
}

// Here `child` must read its element through the closing tag. The next closing tag seen in this
// loop then belongs to the parent, and another name means that the tags do not match. Reaching the
// end first means the part was cut short.
template <typename Child> Status PartPull::readChildren(QByteArrayView parent, Tag& tag, Child&& child) {
    TokenKind kind = TokenKind::Text;
    for (;;) {
        if (Status status = next(kind, tag, nullptr, nullptr); !status.ok()) {
            return status;
        }
        if (kind == TokenKind::End) {
            return malformed();
        }
        if (kind == TokenKind::Close) {
            return tag.localName() == parent ? Status::success() : malformed();
        }
        if (kind != TokenKind::Start) {
            continue;
        }
        if (Status status = child(tag); !status.ok()) {
            return status;
        }
    }
}

Status SheetReader::readRows() {
    // Kept across the rows, so a row without a number follows the one before: after row 5 comes
    // row 6.
    int rowNumber = 0;
    Tag tag;
    return readChildren("sheetData", tag, [&](const Tag& child) {
        return child.localName() == "row" ? readRow(child, rowNumber) : skipElement(child);
    });
}

Status SheetReader::readRow(const Tag& rowTag, int& rowNumber) {
    if (rowTag.has("r")) {
        // A number that cannot be read becomes 0 and is refused just below.
        rowNumber = numberIn<int>(rowTag.attribute("r")).value_or(0);
    } else {
        ++rowNumber;
    }
    if (rowNumber < 1 || rowNumber > kMaxRow) {
        return damaged(QStringLiteral("número de fila no válido"));
    }
    // Finds or creates the row, so a number that appears twice adds its cells to the same row,
    // while the attributes of the later one replace the earlier.
    Row& row = rows_[rowNumber];
    row.attributes.clear();
    for (qsizetype i = 0; i < rowTag.count; ++i) {
        const auto& [name, value] = rowTag.attributes[i];
        // The number is already the key in the map, and `spans` only tells which columns hold
        // cells, which changes with the cells. The other attributes are kept as they are.
        if (name != "r" && name != "spans") {
            row.attributes.append({name, value});
        }
    }
    if (rowTag.empty) {
        return Status::success();
    }
    // The column of the last cell read. A cell without a reference goes to the next one: after C5
    // comes D5.
    int column = 0;
    if (row.cells.empty()) {
        row.cells.reserve(lastRowCells_); // rows of a sheet mostly hold as many cells as the one above
    }
    Status status = Status::success();
    // Each round tries the quick way for a cell and falls back to the tokenizer for anything else,
    // including the row's closing tag. The quick way reports a failure through `status`, which
    // ends the loop.
    for (TokenKind kind = TokenKind::Text; status.ok();) {
        if (readPlainCell(row, rowNumber, column, status)) {
            continue;
        }
        status = next(kind, rowChild_, nullptr, nullptr);
        if (!status.ok()) {
            break;
        }
        if (kind == TokenKind::End) {
            status = malformed();
        } else if (kind == TokenKind::Close) {
            status = rowChild_.localName() == "row" ? Status::success() : malformed();
            break;
        } else if (kind == TokenKind::Start) {
            status = rowChild_.localName() == "c" ? readCell(rowChild_, row, rowNumber, column)
                                                  : skipElement(rowChild_);
        }
    }
    row.cells.shrink();
    lastRowCells_ = row.cells.size();
    return status;
}

// Gathers the value, formula and inline text first and fills the cell afterwards, so the children
// may come in any order. Only the first of each kind counts; repeated or unknown ones are skipped.
Status SheetReader::readCell(const Tag& cellTag, Row& row, int rowNumber, int& column) {
    CellPosition position;
    const QByteArrayView reference = cellTag.attribute("r");
    // A reference that is present but empty is still handed on to be checked, and not taken for a
    // missing one.
    if (Status status = checkedPosition(cellTag.has("r") ? &reference : nullptr, rowNumber, column, position);
        !status.ok()) {
        return status;
    }
    column = position.column;

    QByteArray& value = value_;
    value.resize(0);
    bool hasValue = false;
    inlineText_.resize(0);
    bool hasInline = false;
    std::optional<Tag> formula;
    formulaText_.resize(0);
    if (!cellTag.empty) {
        const Status status = readChildren("c", cellChild_, [&](const Tag& tag) {
            const QByteArrayView name = tag.localName();
            if (name == "v" && !hasValue) {
                hasValue = true;
                return readElementText(tag, value);
            }
            if (name == "f" && !formula) {
                // Copied, because `tag` is the storage the cell's next child is read into, while
                // the formula's attributes are needed after the last child.
                formula = tag;
                return readElementText(tag, formulaText_);
            }
            if (name == "is" && !hasInline) {
                hasInline = true;
                bool formatted = false;
                // With no place for the markup, an inline text keeps its characters but not the
                // formatting of its runs.
                return tag.empty ? Status::success() : readRichText("is", inlineText_, nullptr, formatted);
            }
            return skipElement(tag);
        });
        if (!status.ok()) {
            return status;
        }
    }

    Cell cell;
    cell.style = numberIn<quint32>(cellTag.attribute("s")).value_or(0);
    // A format number the styles do not have falls back to format 0: with 5 formats, 0 to 4 are
    // valid and 5 becomes 0. A missing or unreadable number is 0 as well.
    if (cell.style >= formatCount_) {
        cell.style = 0;
    }
    if (cellTag.attribute("t") == "inlineStr") {
        cell.type = CellType::Text;
        cell.setTextSpan(texts_.add(inlineText_));
    } else if (Status status = cellValue(cellTag.attribute("t"), value, hasValue, cell, position);
               !status.ok()) {
        return status;
    }
    if (formula) {
        const QByteArrayView type = formula->attribute("t");
        const QString text = QString::fromUtf8(formulaText_);
        if (type == "shared") {
            // Each cell of a shared formula gets its own copy, so cells can move and be copied one by one.
            const int group = numberIn<int>(formula->attribute("si")).value_or(-1);
            // The cell that carries the text starts the group, and the others only name it. If B2
            // holds the formula, B4 gets it moved by 2 rows and 0 columns. A cell whose group has
            // not been met yet keeps only its value.
            if (!text.isEmpty()) {
                sharedFormulas_.insert(group, {text, position});
                cell.setFormula(text);
            } else if (const auto master = sharedFormulas_.constFind(group);
                       master != sharedFormulas_.constEnd()) {
                cell.setFormula(translateFormula(master->formula, position.row - master->origin.row,
                                                 position.column - master->origin.column));
            }
        } else if (type == "array") {
            cell.setFormula(text);
            const QString range = QString::fromUtf8(formula->attribute("ref"));
            // An array formula without a range covers just its own cell.
            cell.setArrayRange(range.isEmpty() ? position.address() : range);
        } else if (type != "dataTable") {
            cell.setFormula(text); // a what-if table keeps only its values
        }
        // Asked of the cell and not of the tag, since a data table or a group without a known
        // formula leaves the cell with none.
        if (cell.hasFormula()) {
            formulaCells_.add({position.row, position.column});
        }
    }
    store(row, position, std::move(cell));
    return Status::success();
}

void SheetReader::store(Row& row, const CellPosition& position, Cell&& cell) {
    // Cells normally come in column order, so adding at the end is the usual way. A cell out of
    // order or repeated is placed by its column, and the later one replaces the earlier.
    if (row.cells.empty() || row.cells.rbegin()->first < position.column) {
        row.cells.append(position.column, std::move(cell));
    } else {
        row.cells[position.column] = std::move(cell);
    }
}

Status SheetReader::checkedPosition(const QByteArrayView* reference, int rowNumber, int column,
                                    CellPosition& position) {
    // Counted before anything is stored, so each cell costs one, even one that has only a format.
    // The cell that finds the budget at zero is the one refused.
    if (--cellBudget_ < 0) {
        return Status::failure(QStringLiteral("El libro tiene demasiadas celdas para leerlo (más de %L1).")
                                   .arg(WorkbookParts::kMaxCells));
    }
    position = CellPosition{rowNumber, column + 1};
    if (reference) {
        const auto parsed = cellReference(*reference);
        // A cell must lie in the row that holds it: "B8" inside row 7 is refused.
        if (!parsed || parsed->row != rowNumber) {
            return damaged(QStringLiteral("referencia de celda no válida"));
        }
        position = *parsed;
    }
    // Needed for counted positions too: a cell without a reference after the last column would
    // fall outside the sheet.
    if (position.column > kMaxColumn) {
        return damaged(QStringLiteral("columna no válida"));
    }
    return Status::success();
}

// Most cells of a large sheet are written `<c r="B7" s="3" t="s"><v>12</v></c>` or `<c r="B7" s="3"/>`:
// those are read here without the general tokenizer. Anything else (a prefix, another attribute, a
// formula, an entity, white space but single blanks between attributes) is left for the general way.
bool SheetReader::readPlainCell(Row& row, int rowNumber, int& column, Status& status) {
    // How much text to have at hand before looking. It is no limit on the cell: a longer one is
    // still read here if the buffer holds it, and otherwise goes the general way.
    constexpr qsizetype kLongest = 256;
    static_cast<void>(text_.ensure(kLongest)); // near the part's end, fewer
    // These pointers hold down to the end of the method because nothing below refills the buffer.
    // Until the skip the text is only looked at, so returning false leaves the general reader at
    // the start of the cell.
    const char* const start = text_.at();
    const char* const end = start + text_.available();
    const char* p = start;
    if (end - p < 5 || p[0] != '<' || p[1] != 'c' || p[2] != ' ') {
        return false;
    }
    p += 3;
    std::optional<QByteArrayView> reference;
    QByteArrayView style;
    QByteArrayView type;
    for (;;) {
        if (p >= end) {
            return false;
        }
        if (*p == '>' || *p == '/') {
            break;
        }
        const char* name = p;
        while (p < end && *p >= 'a' && *p <= 'z') {
            ++p;
        }
        // Only a one-letter name directly followed by `="` passes, which leaves out prefixes,
        // longer names and blanks around the equals sign.
        if (end - p < 2 || p - name != 1 || p[0] != '=' || p[1] != '"') {
            return false;
        }
        const char* value = p + 2;
        const char* close = static_cast<const char*>(std::memchr(value, '"', size_t(end - value)));
        // An entity would need decoding, and a "<" is not allowed in a value, so both are left to
        // the general way.
        if (!close || std::memchr(value, '&', size_t(close - value)) ||
            std::memchr(value, '<', size_t(close - value))) {
            return false;
        }
        const QByteArrayView text(value, close - value);
        switch (*name) {
        case 'r':
            reference = text;
            break;
        case 's':
            style = text;
            break;
        case 't':
            type = text;
            break;
        default:
            return false;
        }
        p = close + 1;
        if (p < end && *p == ' ') {
            ++p;
        }
    }
    bool hasValue = false;
    value_.resize(0);
    if (*p == '/') {
        if (end - p < 2 || p[1] != '>') {
            return false;
        }
        p += 2;
    } else {
        // Begins with ">" because `p` still stands on the one that ends the cell's start tag.
        constexpr QByteArrayView kOpen("><v>");
        constexpr QByteArrayView kClose("</v></c>");
        if (end - p < kOpen.size() || QByteArrayView(p, kOpen.size()) != kOpen) {
            return false;
        }
        const char* value = p + kOpen.size();
        const char* close = static_cast<const char*>(std::memchr(value, '<', size_t(end - value)));
        // The value must need no decoding and be followed at once by the closing tags. A further
        // child of the cell therefore also leads to the general way.
        if (!close || std::memchr(value, '&', size_t(close - value)) ||
            std::memchr(value, '\r', size_t(close - value)) || end - close < kClose.size() ||
            QByteArrayView(close, kClose.size()) != kClose) {
            return false;
        }
        setBytes(value_, QByteArrayView(value, close - value));
        hasValue = true;
        p = close + kClose.size();
    }
    // Must come before the skip, as the general way has to find the cell unread.
    if (type == "inlineStr") {
        return false; // its text is in an element of its own
    }
    text_.skip(p - start);
    CellPosition position;
    status = checkedPosition(reference ? &*reference : nullptr, rowNumber, column, position);
    // The cell is already used up, so the answer is true even when it is damaged; the caller sees
    // the failure in `status`.
    if (!status.ok()) {
        return true;
    }
    column = position.column;
    Cell cell;
    cell.style = numberIn<quint32>(style).value_or(0);
    if (cell.style >= formatCount_) {
        cell.style = 0;
    }
    status = cellValue(type, value_, hasValue, cell, position);
    if (status.ok()) {
        store(row, position, std::move(cell));
    }
    return true;
}

// Gives whole days plus the fraction of the day: in the 1900 system "2024-01-15T12:00:00" is
// 45306.5.
std::optional<double> isoDateSerial(const QString& text, DateSystem system) {
    QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    // A text that is not accepted as a date with a time is tried as a date alone, at midnight.
    if (!moment.isValid()) {
        moment = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    }
    const auto day = dateSerial(moment.date(), system);
    if (!day) {
        return std::nullopt;
    }
    // A day has 86400000 milliseconds, so 18:00 adds 0.75.
    return *day + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

// Sets the cell's type and content from the value as its type attribute says. Both ways of reading
// a cell end here, so they treat values alike; a cell without a value keeps only its format.
Status SheetReader::cellValue(QByteArrayView type, const QByteArray& value, bool hasValue, Cell& cell,
                              const CellPosition& position) {
    if (!hasValue) {
        return Status::success();
    }
    const auto invalid = [&] {
        return damaged(QStringLiteral("valor no válido en %1").arg(position.address()));
    };
    if (type == "s") {
        const auto index = numberIn<qint64>(value);
        // The value is a position in the shared texts counted from 0, so with 10 texts 9 is the
        // last valid one.
        if (!index || *index < 0 || *index >= qint64(sharedStrings_.spans.size())) {
            return invalid();
        }
        cell.type = CellType::Text;
        // Stores the span and not a copy, so all the cells that use one shared text point to the
        // same bytes.
        cell.setTextSpan(sharedStrings_.spans[size_t(*index)]);
        if (const auto rich = sharedStrings_.richTexts.constFind(*index);
            rich != sharedStrings_.richTexts.cend()) {
            cell.setRichText(*rich);
        }
    } else if (type == "str") {
        cell.type = CellType::Text;
        cell.setTextSpan(texts_.add(xml::decodeCellText(value.constData())));
    } else if (type == "b") {
        cell.type = CellType::Boolean;
        cell.setNumber(trimmed(value) == "1" ? 1 : 0);
    } else if (type == "e") {
        cell.type = CellType::Error;
        cell.setTextSpan(texts_.add(QByteArrayView(value)));
    } else if (type == "d") {
        // A written date becomes an ordinary serial number. One that cannot be understood stays as
        // text, so the sheet still reads.
        if (const auto serial = isoDateSerial(QString::fromUtf8(value).trimmed(), dateSystem_)) {
            cell.type = CellType::Number;
            cell.setNumber(*serial);
        } else {
            cell.type = CellType::Text;
            cell.setTextSpan(texts_.add(QByteArrayView(value)));
        }
    } else {
        const auto number = numberIn<double>(value);
        // `from_chars` accepts "inf" and "nan" as numbers, which a cell cannot hold, hence the
        // second check. An empty value fails the first one.
        if (!number || !std::isfinite(*number)) {
            return invalid();
        }
        cell.type = CellType::Number;
        cell.setNumber(*number);
    }
    return Status::success();
}

// Adds the text directly inside the element to `text` and leaves out that of nested elements,
// though their markup still goes to `raw` when given. Must be called with the start tag just read,
// and ends after the matching closing tag.
Status PartPull::readElementText(const Tag& tag, QByteArray& text, QByteArray* raw) {
    if (tag.empty) {
        return Status::success();
    }
    Tag& inner = textChild_;
    TokenKind kind = TokenKind::Text;
    for (;;) {
        if (Status status = next(kind, inner, &text, raw); !status.ok()) {
            return status;
        }
        if (kind == TokenKind::End) {
            return malformed();
        }
        if (kind == TokenKind::Close) {
            return inner.localName() == tag.localName() ? Status::success() : malformed();
        }
        if (kind == TokenKind::Start) {
            if (Status status = skipElement(inner, raw); !status.ok()) {
                return status;
            }
        }
    }
}

// Text where characters XML cannot carry stand as "_xHHHH_", in UTF-8 with them decoded.
void appendCellText(QByteArray& out, const QByteArray& run) {
    // Looking for "_x" first spares most texts the way to UTF-16 and back.
    if (!run.contains("_x")) {
        out.append(run);
    } else {
        out.append(xml::decodeCellText(run.constData()).toUtf8());
    }
}

// Reads up to the parent's closing tag. `<is><r><t>Hola </t></r><r><t>mundo</t></r></is>` gives
// "Hola mundo" and sets `formatted`, while a single `<t>` outside a run leaves it as it was.
Status PartPull::readRichText(QByteArrayView parent, QByteArray& text, QByteArray* raw, bool& formatted) {
    Tag& tag = richChild_;
    TokenKind kind = TokenKind::Text;
    int depth = 0; // inside a formatted run
    for (;;) {
        if (Status status = next(kind, tag, nullptr, raw); !status.ok()) {
            return status;
        }
        if (kind == TokenKind::End) {
            return malformed();
        }
        if (kind == TokenKind::Close) {
            // The text and skipped elements read their own closing tags, so one met here ends
            // either the open run or, outside a run, the parent. Runs are not entered inside runs,
            // so the depth is 0 or 1.
            if (depth == 0) {
                return tag.localName() == parent ? Status::success() : malformed();
            }
            --depth;
            continue;
        }
        if (kind != TokenKind::Start) {
            continue;
        }
        Status status = Status::success();
        if (tag.localName() == "t") {
            // Each piece is gathered on its own first, because an escape such as "_x000D_" can
            // only be decoded once the whole piece is there.
            run_.resize(0);
            status = readElementText(tag, run_, raw);
            appendCellText(text, run_);
        } else if (tag.localName() == "r" && depth == 0 && !tag.empty) {
            formatted = true;
            ++depth;
        } else {
            // Phonetic runs hold a `<t>` of their own; skipping the whole element keeps that out
            // of the text, while `raw` still gets its markup.
            status = skipElement(tag, raw);
        }
        if (!status.ok()) {
            return status;
        }
    }
}

// Only counts tags and does not compare their names. For `<a><b/><c></c></a>` the depth starts at
// 1, stays there over the empty `<b/>`, goes to 2 and back for `<c>`, and reaches 0 at `</a>`.
Status PartPull::skipElement(const Tag& tag, QByteArray* raw) {
    if (tag.empty) {
        return Status::success();
    }
    int depth = 1;
    Tag& inner = skipChild_;
    TokenKind kind = TokenKind::Text;
    while (depth > 0) {
        if (Status status = next(kind, inner, nullptr, raw); !status.ok()) {
            return status;
        }
        if (kind == TokenKind::End) {
            return malformed();
        }
        if (kind == TokenKind::Start && !inner.empty) {
            ++depth;
        } else if (kind == TokenKind::Close) {
            --depth;
        }
    }
    return Status::success();
}

// The shared strings part: each item's text goes to the workbook's texts, and a formatted item keeps its
// markup as written besides.
class SharedStringReader : public PartPull {
public:
    using PartPull::PartPull;

    // The text of an item of one plain run, `<t>text</t></si>` (its start tag read), read straight from
    // the part's text when it needs no decoding; nothing, with nothing read, otherwise.
    std::optional<QByteArrayView> plainItem() {
        static_cast<void>(text_.ensure(1024)); // near the part's end, fewer
        const QByteArrayView rest(text_.at(), text_.available());
        constexpr QByteArrayView kOpen("<t>");
        constexpr QByteArrayView kPreserving("<t xml:space=\"preserve\">");
        constexpr QByteArrayView kClose("</t></si>");
        const qsizetype start = rest.startsWith(kOpen)         ? kOpen.size()
                                : rest.startsWith(kPreserving) ? kPreserving.size()
                                                               : -1;
        if (start < 0) {
            return std::nullopt;
        }
        const qsizetype end = rest.indexOf('<', start);
        // The closing tags must follow the text at once; a phonetic run or a second piece of text
        // after it needs the general way.
        if (end < 0 || !rest.sliced(end).startsWith(kClose)) {
            return std::nullopt;
        }
        const QByteArrayView text = rest.sliced(start, end - start);
        if (text.contains('&') || text.contains('\r') || text.contains("_x")) {
            return std::nullopt;
        }
        // The view returned still holds after the skip, but only until the next search, so the
        // caller has to store the text at once.
        text_.skip(end + kClose.size());
        return text;
    }

    // Cells refer to these texts by position, so each `si` must add exactly one span, even an
    // empty one; leaving one out would shift all the texts after it.
    Status read(SharedStrings& strings, TextStore& texts) {
        TokenKind kind = TokenKind::Text;
        Tag tag;
        do {
            if (Status status = next(kind, tag, nullptr, nullptr); !status.ok()) {
                return status;
            }
            if (kind == TokenKind::Other) {
                // A document type declaration is refused, as every other part's parse refuses it.
                return Status::failure(QStringLiteral("La parte %1 del libro no es un XML válido (%2).")
                                           .arg(name_, QStringLiteral("declaración de tipo de documento")));
            }
        } while (kind != TokenKind::Start && kind != TokenKind::End);
        // The first element must be the list itself; a part that ends without one is refused as
        // well.
        if (kind == TokenKind::End || tag.localName() != "sst") {
            return Status::failure(QStringLiteral("La parte %1 del libro no es un XML válido (%2).")
                                       .arg(name_, QStringLiteral("no tiene los textos compartidos")));
        }
        // The count the part gives is only a hint: a damaged one reserves nothing.
        if (const auto count = numberIn<qint64>(tag.attribute("uniqueCount"));
            count && *count > 0 && *count <= WorkbookParts::kMaxCells) {
            strings.spans.reserve(size_t(*count));
        }
        if (tag.empty) {
            return Status::success();
        }
        QByteArray text;
        QByteArray raw;
        Tag child;
        const Status status = readChildren("sst", child, [&](const Tag& item) {
            // At the limit the quick way is closed, so the item goes on to the check below that
            // reports too many texts.
            if (qint64(strings.spans.size()) < WorkbookParts::kMaxCells && item.localName() == "si" &&
                !item.empty) {
                if (const auto plain = plainItem()) {
                    strings.spans.push_back(texts.add(*plain));
                    return Status::success();
                }
            }
            if (item.localName() != "si") {
                return skipElement(item);
            }
            if (qint64(strings.spans.size()) >= WorkbookParts::kMaxCells) {
                return Status::failure(QStringLiteral("El libro tiene demasiados textos para leerlo."));
            }
            text.resize(0);
            raw.resize(0);
            bool formatted = false;
            if (!item.empty) {
                // The start tag was read before `raw` came into play, so it is written again here,
                // without attributes. The closing tag arrives through readRichText, which makes
                // the kept markup a whole element.
                raw.append('<').append(item.name).append('>');
                if (Status read = readRichText("si", text, &raw, formatted); !read.ok()) {
                    return read;
                }
            }
            if (formatted) {
                // Inserted before the span is added, while the size of the list is still the
                // position this item is about to get.
                strings.richTexts.insert(qsizetype(strings.spans.size()), raw);
            }
            strings.spans.push_back(texts.add(QByteArrayView(text)));
            return Status::success();
        });
        if (!status.ok()) {
            return status;
        }
        // The rest of the part holds nothing more to read, but it must be well formed.
        do {
            if (Status more = next(kind, tag, nullptr, nullptr); !more.ok()) {
                return more;
            }
        } while (kind != TokenKind::End);
        return Status::success();
    }
};

void removeChildren(pugi::xml_node root, const char* name) {
    // Looked up afresh each time, since a removed node cannot be used to find the next.
    while (pugi::xml_node node = xml::child(root, name)) {
        root.remove_child(node);
    }
}

Attributes attributesOf(const pugi::xml_node& node) {
    Attributes attributes;
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        // The range is kept as numbers beside these attributes; a second copy here could come to
        // disagree with it.
        if (std::strcmp(attribute.name(), "min") != 0 && std::strcmp(attribute.name(), "max") != 0) {
            attributes.append({QByteArray(attribute.name()), QByteArray(attribute.value())});
        }
    }
    return attributes;
}

} // namespace

Status SheetIo::readSharedStrings(ZipPackage::EntryReader& part, const QString& partName,
                                  SharedStrings& strings, TextStore& texts) {
    PartText text(part);
    return SharedStringReader(text, partName).read(strings, texts);
}

// Reads the rows first, then parses the frame and moves the columns and merged areas out of it
// into the sheet. The workbook's styles and date system must already be set. A failure can come
// after the rows are in, so the sheet must then be thrown away.
Status SheetIo::read(Worksheet& sheet, ZipPackage::EntryReader& part, const SharedStrings& sharedStrings,
                     qint64& cellBudget) {
    PartText text(part);
    QByteArray frame;
    SheetReader reader(sheet.rows_, sheet.formulaCells_, text, frame, sharedStrings, sheet.book_->texts,
                       sheet.book_->dateSystem, sheet.book_->styles.formatCount(), cellBudget, sheet.name_);
    if (Status status = reader.read(); !status.ok()) {
        return status;
    }
    auto document = std::make_unique<pugi::xml_document>();
    // The frame holds no rows, so this document stays small however large the sheet is. Faults in
    // the markup around the rows come out here.
    if (Status parsed = xml::parse(frame, *document, sheet.name_); !parsed.ok()) {
        return parsed;
    }
    pugi::xml_node root = document->document_element();
    if (std::strcmp(xml::localName(root), "worksheet") != 0) {
        return damagedSheet(sheet.name_, QStringLiteral("no es una hoja de cálculo"));
    }
    for (pugi::xml_node col = xml::child(xml::child(root, "cols"), "col"); col;
         col = xml::nextSibling(col, "col")) {
        const int first = col.attribute("min").as_int();
        const int last = col.attribute("max").as_int();
        // An entry covers a run of columns: min 2 and max 4 stand for B to D with the same
        // attributes. One with an impossible range is left out and does not stop the reading.
        if (first >= 1 && last >= first && last <= kMaxColumn) {
            sheet.columns_.append({first, last, attributesOf(col)});
        }
    }
    const pugi::xml_node mergeCells = xml::child(root, "mergeCells");
    for (pugi::xml_node merge = xml::child(mergeCells, "mergeCell"); merge;
         merge = xml::nextSibling(merge, "mergeCell")) {
        // An area that cannot be read is left out in the same way.
        if (const auto range = CellRange::parse(QString::fromUtf8(merge.attribute("ref").value()))) {
            sheet.merges_.append(*range);
        }
    }
    // Both now live in the sheet's own lists, so they are taken out of the document; otherwise the
    // sheet would hold them twice and the two could differ.
    removeChildren(root, "cols");
    removeChildren(root, "mergeCells");
    sheet.rest_ = std::move(document);
    return Status::success();
}

} // namespace dovra::spreadsheet
