/*
 * Finds the cell references in a formula's text and rewrites them, or reports the largest row they
 * mention. forEachReference scans the text once, passing over strings and bracketed parts, and
 * hands each parsed reference to a callback along with its end. Translation and shifting both go
 * through rewriteReferences, which copies the text between references unchanged, sheet prefixes
 * included, while their callbacks supply the new corners. A row or column of 0 means that the
 * corner has none, so the arithmetic must leave zeros alone.
 */
#include <spreadsheet/formula_references.h>

#include <optional>

namespace dovra::spreadsheet {

namespace {

struct Corner {
    int row = 0;    // 0: none, as in "A:C"
    int column = 0; // 0: none, as in "3:5"
    bool rowAbsolute = false;
    bool columnAbsolute = false;
};

struct Reference {
    QString sheet; // without quotes; empty when the reference names no sheet
    Corner first;
    Corner last;
    bool area = false;
    qsizetype textStart = 0; // where the reference begins, after its sheet prefix
};

bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'\\';
}

bool isAsciiUpper(QChar c) {
    return c >= u'A' && c <= u'Z';
}
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Reads a corner such as "$B$7", "C" or "12" and moves `at` past it; on failure `at` stays put,
// which lets the caller try a corner without committing to it.
std::optional<Corner> parseCorner(const QString& text, qsizetype& at) {
    Corner corner;
    qsizetype i = at;
    if (i < text.size() && text[i] == u'$') {
        corner.columnAbsolute = true;
        ++i;
    }
    const qsizetype letters = i;
    // Taking a fourth letter makes columnNumber refuse the word; stopping at three would accept
    // the start of a longer name as a column.
    while (i < text.size() && isAsciiUpper(text[i]) && i - letters < 4) {
        ++i;
    }
    if (i > letters) {
        corner.column = columnNumber(QStringView(text).mid(letters, i - letters));
        if (corner.column == 0) {
            return std::nullopt;
        }
    } else if (corner.columnAbsolute) {
        corner.columnAbsolute = false;
        corner.rowAbsolute = true; // "$5" of a row range
    }
    if (corner.column && i < text.size() && text[i] == u'$') {
        corner.rowAbsolute = true;
        ++i;
    }
    const qsizetype digits = i;
    int row = 0; // eight digits at most, so it cannot overflow
    while (i < text.size() && isAsciiDigit(text[i]) && i - digits < 8) {
        row = row * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    if (i > digits) {
        if (row < 1 || row > kMaxRow) {
            return std::nullopt;
        }
        corner.row = row;
    } else if (corner.rowAbsolute && corner.column) {
        return std::nullopt; // "A$" is nothing
    }
    if (!corner.row && !corner.column) {
        return std::nullopt;
    }
    at = i;
    return corner;
}

// Keeps "A1:B" from becoming an area: both corners need a row or neither has one, and the same
// goes for columns.
bool sameKind(const Corner& a, const Corner& b) {
    return bool(a.row) == bool(b.row) && bool(a.column) == bool(b.column);
}

// A reference at `at`, sheet prefix included; `end` is where it stops.
std::optional<Reference> parseReference(const QString& text, qsizetype at, qsizetype& end) {
    Reference reference;
    qsizetype i = at;
    if (text[i] == u'\'') {
        QString sheet;
        ++i;
        for (; i < text.size(); ++i) {
            if (text[i] == u'\'') {
                // A doubled quote stands for one: 'It''s'!A1 names the sheet It's.
                if (i + 1 < text.size() && text[i + 1] == u'\'') {
                    sheet += u'\'';
                    ++i;
                    continue;
                }
                break;
            }
            sheet += text[i];
        }
        if (i + 1 >= text.size() || text[i + 1] != u'!') {
            return std::nullopt;
        }
        reference.sheet = sheet;
        i += 2;
    } else {
        qsizetype j = i;
        while (j < text.size() && isNameCharacter(text[j])) {
            ++j;
        }
        if (j < text.size() && j > i && text[j] == u'!') {
            reference.sheet = text.mid(i, j - i);
            i = j + 1;
        }
    }
    reference.textStart = i;
    const auto first = parseCorner(text, i);
    if (!first) {
        return std::nullopt;
    }
    reference.first = *first;
    reference.last = *first;
    // If the second half does not match, i stays at the colon and the first corner may still stand
    // as a single cell.
    if (i < text.size() && text[i] == u':') {
        qsizetype k = i + 1;
        const auto last = parseCorner(text, k);
        if (last && sameKind(*first, *last)) {
            reference.last = *last;
            reference.area = true;
            i = k;
        }
    }
    const bool cell = reference.first.row && reference.first.column;
    if (!cell && !reference.area) {
        return std::nullopt; // a lone "A" or "5" is a name or a number
    }
    if (i < text.size() && (isNameCharacter(text[i]) || text[i] == u'(' || text[i] == u'!')) {
        return std::nullopt; // a function or a defined name such as LOG10(
    }
    end = i;
    return reference;
}

// Appends a corner as the spreadsheet writes it, "$B$7", "C" or "12", without passing through strings of
// its own: a band fill writes a few of them a row.
void appendCorner(QString& text, const Corner& corner) {
    // Room for the longest corner: two "$", three letters and ten digits make 15.
    char16_t written[24];
    qsizetype size = 0;
    if (corner.column) {
        if (corner.columnAbsolute) {
            written[size++] = u'$';
        }
        size += writeColumnName(corner.column, written + size);
    }
    if (corner.row) {
        if (corner.rowAbsolute) {
            written[size++] = u'$';
        }
        char16_t digits[12];
        qsizetype count = 0;
        // Digits come out last first, 120 as 0, 2, 1, and are then copied in reverse.
        for (unsigned row = unsigned(corner.row); count == 0 || row > 0; row /= 10) {
            digits[count++] = char16_t(u'0' + row % 10);
        }
        while (count > 0) {
            written[size++] = digits[--count];
        }
    }
    text.append(QStringView(written, size));
}

void appendReference(QString& text, const Reference& reference) {
    appendCorner(text, reference.first);
    if (reference.area) {
        text.append(u':');
        appendCorner(text, reference.last);
    }
}

// Walks the formula's cell references in order, each with where it ends. String literals and bracketed
// parts are passed over whole.
template <typename Visit> void forEachReference(const QString& formula, Visit&& visit) {
    qsizetype i = 0;
    while (i < formula.size()) {
        const QChar c = formula[i];
        if (c == u'"') {
            qsizetype j = i + 1;
            while (j < formula.size()) {
                if (formula[j] == u'"') {
                    if (j + 1 < formula.size() && formula[j + 1] == u'"') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // For an unclosed string j is the formula's size, so i passes the end and the loop
            // stops.
            i = j + 1;
            continue;
        }
        if (c == u'[') {
            int depth = 0;
            qsizetype j = i;
            for (; j < formula.size(); ++j) {
                // Brackets nest, so the part ends only when the depth is back at 0: in "[[A]]"
                // that is the second "]".
                depth += formula[j] == u'[' ? 1 : formula[j] == u']' ? -1 : 0;
                if (depth == 0) {
                    break;
                }
            }
            i = j + 1;
            continue;
        }
        // A reference may not start inside a name: the "A1" of "Rate_A1" must stay as it is.
        const bool tokenStart = i == 0 || !isNameCharacter(formula[i - 1]);
        if (tokenStart && (isNameCharacter(c) || c == u'$' || c == u'\'')) {
            qsizetype end = i;
            if (const auto reference = parseReference(formula, i, end)) {
                visit(*reference, end);
                i = end;
                continue;
            }
            if (isNameCharacter(c)) {
                qsizetype j = i;
                while (j < formula.size() && isNameCharacter(formula[j])) {
                    ++j;
                }
                i = j;
                continue;
            }
        }
        ++i;
    }
}

// The formula with its references rewritten: `rewrite(reference, text)` appends the new text of a
// reference (without its sheet prefix) and answers true, or answers false to keep it as it was. The text
// between references is copied in runs.
template <typename Rewrite> QString rewriteReferences(const QString& formula, Rewrite&& rewrite) {
    QString result;
    result.reserve(formula.size() + 8);
    qsizetype copied = 0;
    forEachReference(formula, [&](const Reference& reference, qsizetype end) {
        // In "Sheet1!A1+2" textStart is 7, so "Sheet1!" is copied here and only "A1" is open to
        // change.
        result.append(QStringView(formula).mid(copied, reference.textStart - copied));
        // A rewrite that answers false must have appended nothing, or its text would stand beside
        // the original.
        if (!rewrite(reference, result)) {
            result.append(QStringView(formula).mid(reference.textStart, end - reference.textStart));
        }
        copied = end;
    });
    result.append(QStringView(formula).mid(copied));
    return result;
}

// Offsets the parts without "$" and tells whether the corner is still on the sheet. The corner is
// changed even when the answer is false, so callers pass a copy.
bool moveCorner(Corner& corner, int rowOffset, int columnOffset) {
    const bool hasRow = corner.row != 0;
    const bool hasColumn = corner.column != 0;
    if (hasRow && !corner.rowAbsolute) {
        corner.row += rowOffset;
    }
    if (hasColumn && !corner.columnAbsolute) {
        corner.column += columnOffset;
    }
    return (!hasRow || (corner.row >= 1 && corner.row <= kMaxRow)) &&
           (!hasColumn || (corner.column >= 1 && corner.column <= kMaxColumn));
}

} // namespace

// Adjusts a formula as if its cell were copied elsewhere: one row down and two columns right,
// "A1+$B$2" becomes "C2+$B$2". One row up, A1 would get row 0 and turns into "#REF!", behind its
// sheet prefix if it has one.
QString translateFormula(const QString& formula, int rowOffset, int columnOffset) {
    if (rowOffset == 0 && columnOffset == 0) {
        return formula;
    }
    return rewriteReferences(formula, [&](const Reference& original, QString& text) {
        Reference moved = original;
        if (!moveCorner(moved.first, rowOffset, columnOffset) ||
            !moveCorner(moved.last, rowOffset, columnOffset)) {
            text.append(QLatin1StringView("#REF!"));
        } else {
            appendReference(text, moved);
        }
        return true;
    });
}

// Rewrites the references to shiftedSheet for cells inserted there. "$" makes no difference, since
// the cells themselves move; a reference without a sheet belongs to formulaSheet.
QString shiftFormulaReferences(const QString& formula, const QString& formulaSheet,
                               const QString& shiftedSheet, const RowInsertion& insertion) {
    return rewriteReferences(formula, [&](const Reference& original, QString& text) {
        const QString& sheet = original.sheet.isEmpty() ? formulaSheet : original.sheet;
        if (sheet.compare(shiftedSheet, Qt::CaseInsensitive) != 0 || !original.first.row) {
            return false; // another sheet, or whole columns, which inserting cells never moves
        }
        Reference moved = original;
        // The corners may be written bottom first, as in "A5:A2". These two point into `moved`, so
        // each new row goes back to the corner it came from and the written order stays.
        Corner& top = original.first.row <= original.last.row ? moved.first : moved.last;
        Corner& bottom = original.first.row <= original.last.row ? moved.last : moved.first;
        const int firstColumn = original.first.column ? qMin(original.first.column, original.last.column) : 1;
        const int lastColumn =
            original.first.column ? qMax(original.first.column, original.last.column) : kMaxColumn;
        const CellRange before{{top.row, firstColumn}, {bottom.row, lastColumn}};
        const CellRange after = insertion.apply(before);
        if (after == before) {
            return false;
        }
        // The reference starts at or below the insertion and would begin past the last row, so
        // nothing of it is left on the sheet. This comes after the comparison, so a reference the
        // insertion leaves alone is kept.
        if (before.first.row >= insertion.row && before.first.row + insertion.count > kMaxRow) {
            text.append(QLatin1StringView("#REF!"));
            return true;
        }
        top.row = after.first.row;
        bottom.row = after.last.row;
        appendReference(text, moved);
        return true;
    });
}

// Gives 7 for "A1:B7+C3". Formulas without references, or with whole columns only, give 0; the
// sheet a reference names is not looked at.
int formulaReach(const QString& formula) {
    int reach = 0;
    forEachReference(formula, [&](const Reference& reference, qsizetype) {
        reach = qMax(reach, qMax(reference.first.row, reference.last.row));
    });
    return reach;
}

} // namespace dovra::spreadsheet
