// Writing a worksheet part. The part's frame (everything but its rows) is a small document; the rows are
// written as text straight into the sink, a piece at a time, so no cell becomes a node and the part's
// text is never held whole.
#include <spreadsheet/workbook_parts.h>
#include <spreadsheet/xml_support.h>

#include <charconv>

namespace dovra::spreadsheet {

namespace {

// Rows are gathered up to about this size before they go to the sink, so the sink is not called
// for every row.
constexpr qsizetype kPieceSize = 64 * 1024;
// Where the rows go in the frame's text; markup inside values is escaped, so only this node writes it.
constexpr const char* kRowsMark = "dovra-rows";

void appendInteger(QByteArray& out, qint64 value) {
    // The longest value, a sign and 19 digits, takes 20 characters. to_chars() adds no terminator,
    // hence the length taken from its end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// The shortest text that reads back as the same number.
void appendDouble(QByteArray& out, double value) {
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308.
    // to_chars() ignores the locale, so the decimal separator is a point whatever the user's
    // settings.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// Column letters have no zero digit, hence the column - 1 at each step, and they come out last
// first. For 28: 27 % 26 is 1, giving B, and 27 / 26 leaves 1, giving A; reversed, that is AB.
// Four letters reach column 475254.
void appendColumnName(QByteArray& out, int column) {
    char letters[4];
    int count = 0;
    for (; column > 0; column = (column - 1) / 26) {
        letters[count++] = char('A' + (column - 1) % 26);
    }
    while (count > 0) {
        out.append(letters[--count]);
    }
}

// Names go out as they are and only values are escaped, so a name has to be valid XML already.
void appendAttributes(QByteArray& out, const Attributes& attributes) {
    for (const auto& [name, value] : attributes) {
        out.append(' ').append(name).append("=\"");
        xml::appendEscapedAttribute(out, value);
        out.append('"');
    }
}

} // namespace

// The element names of the part, with the prefix its root element uses.
struct Names {
    // The prefix comes with its colon, or empty: "x:" gives <x:row r=". The row and cell openings
    // stop inside the r attribute, so the reference and its closing quote have to follow. The
    // formula opening lacks its bracket, because array attributes may come first.
    explicit Names(const QByteArray& prefix)
        : rowOpen('<' + prefix + "row r=\""), rowClose("</" + prefix + "row>"),
          cellOpen('<' + prefix + "c r=\""), cellClose("</" + prefix + "c>"), valueOpen('<' + prefix + "v>"),
          valueClose("</" + prefix + "v>"), formulaOpen('<' + prefix + 'f'),
          formulaClose("</" + prefix + "f>") {}

    QByteArray rowOpen;
    QByteArray rowClose;
    QByteArray cellOpen;
    QByteArray cellClose;
    QByteArray valueOpen;
    QByteArray valueClose;
    QByteArray formulaOpen;
    QByteArray formulaClose;
};

// Builds the element names once and reuses them for every row. It keeps a reference to the text
// store and a plain pointer to the string table, so both have to outlive it.
class RowWriter {
public:
    // Without a table of shared strings, texts go inline in their cells.
    RowWriter(const QByteArray& prefix, const TextStore& texts, SharedStringTable* strings)
        : names_(prefix), texts_(texts), strings_(strings) {}

    // The number is written as r, so the row's own attributes must not contain another one. A row
    // without cells closes itself and still carries its attributes, such as a height.
    void write(QByteArray& out, int number, const Row& row) {
        out.append(names_.rowOpen);
        appendInteger(out, number);
        out.append('"');
        appendAttributes(out, row.attributes);
        if (row.cells.empty()) {
            out.append("/>");
            return;
        }
        out.append('>');
        for (const auto& [column, cell] : row.cells) {
            writeCell(out, number, column, cell);
        }
        out.append(names_.rowClose);
    }

private:
    // The formula, blank and inline text branches close the cell and return. The other types leave
    // the value element open, and the shared last line closes it together with the cell.
    void writeCell(QByteArray& out, int row, int column, const Cell& cell) {
        out.append(names_.cellOpen);
        appendColumnName(out, column);
        appendInteger(out, row);
        out.append('"');
        // A cell without s takes format 0, so the default can be left out.
        if (cell.style != 0) {
            out.append(" s=\"");
            appendInteger(out, cell.style);
            out.append('"');
        }
        // Tested before the type: a cell with a formula is written as one whatever type its last
        // value had.
        if (cell.hasFormula()) {
            // The value last computed may be stale (the band insertions move what a total covers), and
            // not every reader recalculates when asked to: without a value, each one computes it.
            out.append('>').append(names_.formulaOpen);
            if (!cell.arrayRange().isEmpty()) {
                out.append(" t=\"array\" ref=\"");
                xml::appendEscapedAttribute(out, cell.arrayRange().toUtf8());
                out.append('"');
            }
            out.append('>');
            xml::appendEscapedText(out, cell.formulaUtf8());
            out.append(names_.formulaClose).append(names_.cellClose);
            return;
        }
        switch (cell.type) {
        case CellType::Blank:
            out.append("/>");
            return;
        case CellType::Number:
            out.append('>').append(names_.valueOpen);
            appendDouble(out, cell.number());
            break;
        // Booleans are kept as numbers, and any value other than zero is written as 1.
        case CellType::Boolean:
            out.append(" t=\"b\">").append(names_.valueOpen).append(cell.number() != 0 ? '1' : '0');
            break;
        case CellType::Error:
            out.append(" t=\"e\">").append(names_.valueOpen);
            xml::appendEscapedText(out, texts_.bytes(cell.textSpan()));
            break;
        case CellType::Text:
            if (!strings_) {
                writeInlineText(out, cell.text(texts_));
                return;
            }
            out.append(" t=\"s\">").append(names_.valueOpen);
            appendInteger(out, strings_->indexOf(cell, texts_));
            break;
        }
        out.append(names_.valueClose).append(names_.cellClose);
    }

    void writeInlineText(QByteArray& out, const QString& text) {
        // Without the attribute a reader may drop spaces at the ends of the text. The test for
        // empty comes first because front() and back() need at least one character.
        const bool preserve = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
        out.append(" t=\"inlineStr\"><is><t");
        out.append(preserve ? " xml:space=\"preserve\">" : ">");
        xml::appendEscapedText(out, xml::encodeCellText(text));
        out.append("</t></is>").append(names_.cellClose);
    }

    Names names_;
    const TextStore& texts_;
    SharedStringTable* strings_;
};

namespace {

// The prefix keeps its colon: "x:worksheet" gives "x:", and "worksheet" gives an empty prefix.
QByteArray prefixOf(const pugi::xml_document& rest) {
    const QByteArray rootName = rest.document_element().name();
    const qsizetype colon = rootName.indexOf(':');
    return colon < 0 ? QByteArray() : rootName.left(colon + 1);
}

// The part without its rows, with the mark where they go.
QByteArray frameText(const pugi::xml_document& rest, const std::optional<CellRange>& used,
                     const QList<ColumnSpan>& columns, const QList<CellRange>& merges) {
    // Works on a copy, so the dimension, columns and merges added here do not pile up in the
    // sheet's own document when it is saved again.
    pugi::xml_document document;
    document.reset(rest);
    pugi::xml_node root = document.document_element();

    pugi::xml_node dimension = xml::child(root, "dimension");
    if (!dimension) {
        dimension = xml::insertInOrder(root, "dimension", {"sheetPr"});
    }
    // Removed first, so that the element ends with a single ref whether or not the document had
    // one.
    dimension.remove_attribute("ref");
    dimension.append_attribute("ref").set_value(
        (used ? used->address() : QStringLiteral("A1")).toUtf8().constData());

    // The element is left out when there are no columns, since the schema does not allow an empty
    // cols; the same goes for mergeCells below. The lists name the elements that the schema puts
    // ahead of the new one.
    if (!columns.isEmpty()) {
        pugi::xml_node cols =
            xml::insertInOrder(root, "cols", {"sheetPr", "dimension", "sheetViews", "sheetFormatPr"});
        for (const ColumnSpan& span : columns) {
            pugi::xml_node col = cols.append_child(xml::qualified(root, "col").constData());
            col.append_attribute("min").set_value(span.first);
            col.append_attribute("max").set_value(span.last);
            for (const auto& [name, value] : span.attributes) {
                col.append_attribute(name.constData()).set_value(value.constData());
            }
        }
    }

    pugi::xml_node sheetData = xml::insertInOrder(
        root, "sheetData", {"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols"});
    // A processing instruction with a name and no value is serialized as <?dovra-rows?>, the exact
    // text writeFramed() searches for.
    sheetData.append_child(pugi::node_pi).set_name(kRowsMark);

    if (!merges.isEmpty()) {
        pugi::xml_node mergeCells =
            xml::insertInOrder(root, "mergeCells",
                               {"sheetData", "sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios",
                                "autoFilter", "sortState", "dataConsolidate", "customSheetViews"});
        mergeCells.append_attribute("count").set_value(qulonglong(merges.size()));
        for (const CellRange& merge : merges) {
            mergeCells.append_child(xml::qualified(root, "mergeCell").constData())
                .append_attribute("ref")
                .set_value(merge.address().toUtf8().constData());
        }
    }
    return xml::serialize(document);
}

} // namespace

// Returns the item's position, counted from 0 in order of first use. If "Total" and "Norte" get 0
// and 1, a "Total" stored at another place is found by its text, gets 0 again, and has its span
// remembered for next time.
int SharedStringTable::indexOf(const Cell& cell, const TextStore& texts) {
    // Cells of one stored text (those a file read gave the same item) are found by where it lies.
    const TextStore::Span span = cell.textSpan();
    const bool plain = cell.richText().isEmpty();
    if (plain) {
        if (const auto found = bySpan.constFind(span); found != bySpan.constEnd()) {
            return *found;
        }
    }
    // Formatted texts are told apart by their runs, so two cells with the same words but different
    // formatting keep their own items.
    const QString text = texts.text(span);
    // The leading U+FFFF keeps the key of a formatted text from matching a plain text that happens
    // to have the same characters as its runs.
    const QString key = plain ? text : QChar(0xFFFF) + QString::fromUtf8(cell.richText());
    auto found = index.constFind(key);
    if (found == index.constEnd()) {
        // The size is read before the append, so it is the position the new item is about to take.
        found = index.insert(key, int(items.size()));
        items.append({text, cell.richText()});
    }
    if (plain) {
        bySpan.insert(span, *found);
    }
    return *found;
}

void SheetIo::write(const Worksheet& sheet, SharedStringTable& strings, const PieceSink& sink) {
    writeFramed(sheet, sheet.usedRange(), sink, [&](const PieceSink& rowSink) {
        RowWriter writer(prefixOf(*sheet.rest_), sheet.book_->texts, &strings);
        QByteArray piece;
        piece.reserve(kPieceSize + 4096);
        for (const auto& [number, row] : sheet.rows_) {
            // A row without cells is still written if it has attributes, or its height would be
            // lost.
            if (row.cells.empty() && row.attributes.isEmpty()) {
                continue;
            }
            writer.write(piece, number, row);
            if (piece.size() >= kPieceSize) {
                rowSink(piece.constData(), piece.size());
                piece.resize(0);
            }
        }
        // The rest that never reached the threshold. With no rows at all this passes a length of
        // zero, which the sink has to accept.
        rowSink(piece.constData(), piece.size());
    });
}

// Sends the frame up to the mark, then whatever the callback writes, then the rest of the frame.
// SheetIo::write() and the streamed sheet share it and differ only in where their rows come from.
void SheetIo::writeFramed(const Worksheet& sheet, const std::optional<CellRange>& used, const PieceSink& sink,
                          const PartWriter& rows) {
    const QByteArray frame = frameText(*sheet.rest_, used, sheet.columns_, sheet.merges_);
    const QByteArray mark = QByteArray("<?") + kRowsMark + "?>";
    // The position is used without a test because frameText() has just placed the mark; a change
    // to how it is written there has to be made here too.
    const qsizetype rowsAt = frame.indexOf(mark);
    sink(frame.constData(), rowsAt);
    rows(sink);
    sink(frame.constData() + rowsAt + mark.size(), frame.size() - rowsAt - mark.size());
}

// The null string table is what makes texts go inline. The writer goes on reading the store of the
// sheet's workbook, which therefore has to outlive it.
InlineRows::InlineRows(const Worksheet& sheet)
    : writer_(std::make_unique<RowWriter>(prefixOf(*sheet.rest_), sheet.book_->texts, nullptr)) {}
// Defined here because RowWriter is complete only in this file, and deleting it needs the full
// type.
InlineRows::~InlineRows() = default;

void InlineRows::write(QByteArray& out, int number, const Row& row) {
    writer_->write(out, number, row);
}

} // namespace dovra::spreadsheet
