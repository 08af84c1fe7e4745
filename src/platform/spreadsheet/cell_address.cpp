/*
 * Converts spreadsheet addresses between text such as "B7", "A:C" or "3:5" and numeric rows and
 * columns counted from 1. Both parsers read each side of an address through parsePart, where 0
 * stands for a missing row or column, and then decide which combinations they accept. Letters and
 * column numbers are converted by columnNumber and writeColumnName, which undo each other within
 * kMaxColumn and answer 0 for input outside their range.
 */
#include <spreadsheet/cell_address.h>

namespace dovra::spreadsheet {

namespace {

struct AddressPart {
    int column = 0; // 0: no letters
    int row = 0;    // 0: no digits
};

// One side of an address: optional "$", letters, optional "$", digits. Either group may be missing,
// but not both.
std::optional<AddressPart> parsePart(QStringView text) {
    AddressPart part;
    qsizetype at = 0;
    if (at < text.size() && text[at] == u'$') {
        ++at;
    }
    const qsizetype lettersStart = at;
    while (at < text.size() && text[at].isLetter() && text[at].unicode() < 128) {
        ++at;
    }
    if (at > lettersStart) {
        part.column = columnNumber(text.mid(lettersStart, at - lettersStart));
        if (part.column == 0) {
            return std::nullopt;
        }
    }
    if (at < text.size() && text[at] == u'$') {
        ++at;
    }
    const qsizetype digitsStart = at;
    while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128) {
        ++at;
    }
    if (at != text.size() || (at == digitsStart && part.column == 0)) {
        return std::nullopt;
    }
    if (at > digitsStart) {
        // Seven digits reach at most 9999999, so the sum below cannot overflow an int; leading
        // zeros count towards the seven.
        if (at - digitsStart > 7) {
            return std::nullopt;
        }
        part.row = 0;
        for (const QChar digit : text.mid(digitsStart)) {
            part.row = part.row * 10 + (digit.unicode() - u'0');
        }
        if (part.row < 1 || part.row > kMaxRow) {
            return std::nullopt;
        }
    }
    return part;
}

} // namespace

QString CellPosition::address() const {
    return columnName(column) + QString::number(row);
}

std::optional<CellPosition> CellPosition::parse(const QString& address) {
    const auto part = parsePart(QStringView(address).trimmed());
    if (!part || part->column == 0 || part->row == 0) {
        return std::nullopt;
    }
    return CellPosition{part->row, part->column};
}

QString CellRange::address() const {
    // A range covering the whole sheet passes this test and the next one, so it is written as
    // columns.
    if (first.row == 1 && last.row == kMaxRow) {
        return columnName(first.column) + u':' + columnName(last.column);
    }
    if (first.column == 1 && last.column == kMaxColumn) {
        return QString::number(first.row) + u':' + QString::number(last.row);
    }
    if (first == last) {
        return first.address();
    }
    return first.address() + u':' + last.address();
}

std::optional<CellRange> CellRange::parse(const QString& address) {
    const QStringView text = QStringView(address).trimmed();
    const qsizetype colon = text.indexOf(u':');
    const auto left = parsePart(colon < 0 ? text : text.left(colon));
    const auto right = colon < 0 ? left : parsePart(text.mid(colon + 1));
    if (!left || !right) {
        return std::nullopt;
    }
    CellRange range;
    const bool cells = left->column && left->row && right->column && right->row;
    // Whole columns and rows need the colon, so a lone "A" or "5" is refused; mixed sides such as
    // "A1:B" match none of the three kinds.
    const bool columns = left->column && !left->row && right->column && !right->row && colon >= 0;
    const bool rows = !left->column && left->row && !right->column && right->row && colon >= 0;
    if (cells) {
        range = {{left->row, left->column}, {right->row, right->column}};
    } else if (columns) {
        range = {{1, left->column}, {kMaxRow, right->column}};
    } else if (rows) {
        range = {{left->row, 1}, {right->row, kMaxColumn}};
    } else {
        return std::nullopt;
    }
    // Rows and columns are swapped separately, so any two opposite corners give the top left and
    // the bottom right: "A5:C2" becomes "A2:C5".
    if (range.first.row > range.last.row) {
        std::swap(range.first.row, range.last.row);
    }
    if (range.first.column > range.last.column) {
        std::swap(range.first.column, range.last.column);
    }
    return range;
}

QString columnName(int column) {
    char16_t letters[3];
    return QStringView(letters, writeColumnName(column, letters)).toString();
}

qsizetype writeColumnName(int column, char16_t* out) {
    if (column < 1 || column > kMaxColumn) {
        return 0;
    }
    qsizetype count = 0;
    // There is no letter for zero, hence the - 1: 26 gives one letter, while 27 goes on to 1 and
    // gives two.
    for (int rest = column; rest > 0; rest = (rest - 1) / 26) {
        ++count;
    }
    // Letters come out last first, so the count has to be known by now: 28 writes B, goes on to 1
    // and writes A before it, giving "AB".
    for (qsizetype at = count; at > 0; column = (column - 1) / 26) {
        out[--at] = char16_t(u'A' + (column - 1) % 26);
    }
    return count;
}

int columnNumber(QStringView letters) {
    if (letters.isEmpty() || letters.size() > 3) {
        return 0;
    }
    int column = 0;
    for (const QChar letter : letters) {
        const char16_t upper = letter.toUpper().unicode();
        if (upper < u'A' || upper > u'Z') {
            return 0;
        }
        column = column * 26 + (upper - u'A' + 1);
    }
    return column <= kMaxColumn ? column : 0;
}

} // namespace dovra::spreadsheet
