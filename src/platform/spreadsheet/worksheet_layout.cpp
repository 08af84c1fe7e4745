// Column widths, row heights and fill colours.
#include <spreadsheet/text_metrics.h>
#include <spreadsheet/workbook_parts.h>

#include <QMap>
#include <algorithm>
#include <cmath>
#include <functional>

namespace dovra::spreadsheet {

namespace {

constexpr double kMaxColumnWidth = 255;
// Upper bound on one fill, counted in cells for an ordinary range and in rows for a range of whole
// rows.
constexpr qint64 kMaxCellsFilled = 1'000'000;
constexpr double kColumnPaddingPixels = 5;
constexpr double kRowPaddingPixels = 2;

bool wholeColumns(const CellRange& range) {
    return range.first.row == 1 && range.last.row == kMaxRow;
}
bool wholeRows(const CellRange& range) {
    return range.first.column == 1 && range.last.column == kMaxColumn;
}

// Gives columns first..last the change, splitting the spans that reach outside them and adding spans
// where no column was described.
void changeColumns(QList<ColumnSpan>& spans, int first, int last,
                   const std::function<void(Attributes&)>& change) {
    // The new list is built aside and `spans` is overwritten only at the end. With a span 1-5 and
    // a change to 3-7, the result is 1-2 untouched, 3-5 changed and 6-7 added.
    QList<ColumnSpan> result;
    for (const ColumnSpan& span : std::as_const(spans)) {
        if (span.last < first || span.first > last) {
            result.append(span);
            continue;
        }
        if (span.first < first) {
            result.append({span.first, first - 1, span.attributes});
        }
        // The part inside the range works on its own copy of the attributes, so the pieces cut off
        // on either side keep the old values.
        ColumnSpan inner{qMax(span.first, first), qMin(span.last, last), span.attributes};
        change(inner.attributes);
        result.append(inner);
        if (span.last > last) {
            result.append({last + 1, span.last, span.attributes});
        }
    }
    // The gap search below walks from left to right and takes each span to start after the
    // previous one ended, so the pieces must be in column order first.
    std::sort(result.begin(), result.end(),
              [](const ColumnSpan& a, const ColumnSpan& b) { return a.first < b.first; });
    QList<ColumnSpan> gaps;
    int next = first;
    for (const ColumnSpan& span : std::as_const(result)) {
        if (span.last < first || span.first > last) {
            continue;
        }
        if (span.first > next) {
            gaps.append({next, span.first - 1, {}});
        }
        // `next` is the first column not yet accounted for. With first 3, last 9 and a span 5-6 it
        // goes from 3 to 7, leaving the gaps 3-4 and 7-9.
        next = span.last + 1;
    }
    if (next <= last) {
        gaps.append({next, last, {}});
    }
    for (ColumnSpan& gap : gaps) {
        change(gap.attributes);
        result.append(gap);
    }
    std::sort(result.begin(), result.end(),
              [](const ColumnSpan& a, const ColumnSpan& b) { return a.first < b.first; });
    spans = result;
}

QByteArray widthText(double width) {
    return QByteArray::number(width, 'g', 10);
}

// The width the spreadsheet stores for a text `pixels` wide: whole pixels of padding, in steps of 1/256
// of the widest digit.
double widthForPixels(double pixels, double digitWidth) {
    // The padded pixels are counted in digit widths and rounded down to 1/256. A text 50 pixels
    // wide with 7-pixel digits gives 55 / 7 * 256 = 2011.4, so 2011 / 256 = 7.85546875.
    const double characters = std::floor((std::ceil(pixels) + kColumnPaddingPixels) / digitWidth * 256) / 256;
    return qMin(kMaxColumnWidth, characters);
}

// Which cells of the rows met in increasing order lie in a merged area: the areas are taken up as the rows
// reach them and dropped once passed, so each cell is checked against the few areas across its row.
class MergedCells {
public:
    explicit MergedCells(QList<CellRange> merges) : merges_(std::move(merges)) {
        std::sort(merges_.begin(), merges_.end(),
                  [](const CellRange& a, const CellRange& b) { return a.first.row < b.first.row; });
    }

    // Rows must come in increasing order: next_ moves only forward, and an area dropped from
    // active_ is not taken up again. An area that ended before this row, as can happen when rows
    // are skipped, is stepped over without becoming active.
    void moveTo(int row) {
        active_.removeIf([row](const CellRange& merge) { return merge.last.row < row; });
        for (; next_ < merges_.size() && merges_[next_].first.row <= row; ++next_) {
            if (merges_[next_].last.row >= row) {
                active_.append(merges_[next_]);
            }
        }
    }

    bool contains(int row, int column) const {
        return std::any_of(active_.cbegin(), active_.cend(), [&](const CellRange& merge) {
            return merge.contains({row, column});
        });
    }

private:
    QList<CellRange> merges_;
    QList<CellRange> active_;
    qsizetype next_ = 0;
};

} // namespace

Status Worksheet::setColumnWidth(const QString& address, double width) {
    const auto range = CellRange::parse(address);
    if (!range) {
        return invalidRangeError(address);
    }
    // The isfinite test refuses NaN, which would slip through both comparisons. Zero is accepted.
    if (!std::isfinite(width) || width < 0 || width > kMaxColumnWidth) {
        return Status::failure(QStringLiteral("El ancho de columna debe estar entre 0 y 255."));
    }
    changeColumns(columns_, range->first.column, range->last.column, [&](Attributes& attributes) {
        setAttribute(attributes, "width", widthText(width));
        setAttribute(attributes, "customWidth", "1");
        // A width set by hand is no longer a fitted one, so the mark that applyFittedWidths leaves
        // is taken off.
        removeAttribute(attributes, "bestFit");
    });
    return Status::success();
}

Status Worksheet::autoFitColumns(const QString& address) {
    const auto range = CellRange::parse(address);
    if (!range) {
        return invalidRangeError(address);
    }
    TextMeasure measure;
    MergedCells merged(merges_);
    // One slot for each format, filled at first use, so cells that share a style look their font
    // up once.
    std::vector<std::optional<CellFont>> fonts(book_->styles.formatCount());
    QMap<int, double> widest;
    for (auto row = rows_.lower_bound(range->first.row); row != rows_.end() && row->first <= range->last.row;
         ++row) {
        merged.moveTo(row->first);
        for (auto cell = row->second.cells.lower_bound(range->first.column);
             cell != row->second.cells.end() && cell->first <= range->last.column; ++cell) {
            if (merged.contains(row->first, cell->first)) {
                continue;
            }
            const QString text = valueOf(cell->second).text;
            if (!text.isEmpty()) {
                // A style number past the end of the table falls back to the last format, which
                // keeps the index inside `fonts`.
                const quint32 style = qMin(cell->second.style, quint32(fonts.size() - 1));
                std::optional<CellFont>& font = fonts[style];
                if (!font) {
                    font = book_->styles.font(style);
                }
                const double pixels = measure.width(text, *font);
                // A column gets its entry, starting at 0, only once a text in it is measured, so
                // columns without text keep their widths.
                double& column = widest[cell->first];
                column = qMax(column, pixels);
            }
        }
    }
    applyFittedWidths(widest, measure.maxDigitWidth(book_->styles.defaultFont()));
    return Status::success();
}

void Worksheet::applyFittedWidths(const QMap<int, double>& widest, double digitWidth) {
    for (auto column = widest.cbegin(); column != widest.cend(); ++column) {
        const double width = widthForPixels(column.value(), digitWidth);
        changeColumns(columns_, column.key(), column.key(), [&](Attributes& attributes) {
            setAttribute(attributes, "width", widthText(width));
            setAttribute(attributes, "bestFit", "1");
            setAttribute(attributes, "customWidth", "1");
        });
    }
}

// Two lines of 15 pixels give 2 * 15 + 2 = 32: the padding is added once for the row, not for each
// line.
double Worksheet::fittedLineHeight(qsizetype lines, double lineHeight) {
    return double(lines) * lineHeight + kRowPaddingPixels;
}

// A height of 20.5 pixels is 15.375 points or 61.5 quarters, rounded up to 62, so 15.5 is stored.
// Nothing above 409 points is written.
void Worksheet::setFittedHeight(Attributes& attributes, double tallest) {
    // In points, in the quarter-point steps the spreadsheet keeps; the height stays automatic.
    const double points = qMin(409.0, std::ceil(tallest * 0.75 * 4) / 4);
    setAttribute(attributes, "ht", widthText(points));
    removeAttribute(attributes, "customHeight");
}

Status Worksheet::autoFitRows(const QString& address) {
    const auto range = CellRange::parse(address);
    if (!range) {
        return invalidRangeError(address);
    }
    TextMeasure measure;
    MergedCells merged(merges_);
    for (auto row = rows_.lower_bound(range->first.row); row != rows_.end() && row->first <= range->last.row;
         ++row) {
        merged.moveTo(row->first);
        double tallest = 0;
        for (auto cell = row->second.cells.lower_bound(range->first.column);
             cell != row->second.cells.end() && cell->first <= range->last.column; ++cell) {
            if (merged.contains(row->first, cell->first)) {
                continue;
            }
            const QString text = valueOf(cell->second).text;
            const CellFont font = book_->styles.font(cell->second.style);
            // An empty cell still counts as one line of its font, so a formatted cell without text
            // can hold the row open.
            const qsizetype lines = text.isEmpty() ? 1 : text.count(u'\n') + 1;
            tallest = qMax(tallest, fittedLineHeight(lines, measure.lineHeight(font)));
        }
        // Still 0 when the row had no cell outside merged areas in these columns; its height is
        // then left as it was.
        if (tallest > 0) {
            setFittedHeight(row->second.attributes, tallest);
        }
    }
    return Status::success();
}

Status Worksheet::setFillColorIndex(const QString& address, int colorIndex) {
    const auto range = CellRange::parse(address);
    if (!range) {
        return invalidRangeError(address);
    }
    // The color is looked up before any style changes, and each size check comes ahead of the
    // writes it guards, so a refused call leaves the cells, rows and columns as they were.
    const auto color = book_->styles.paletteColor(colorIndex);
    if (!color) {
        return Status::failure(
            QStringLiteral("El índice de color %1 no es válido: va de 1 a 56.").arg(colorIndex));
    }
    StyleSheet& styles = book_->styles;
    if (wholeColumns(*range)) {
        changeColumns(columns_, range->first.column, range->last.column, [&](Attributes& attributes) {
            setAttribute(
                attributes, "style",
                QByteArray::number(styles.withFill(attribute(attributes, "style").toUInt(), *color)));
            // A span added for a column that was not described has no width yet, so it gets 8.43
            // along with its style.
            if (attribute(attributes, "width").isEmpty()) {
                setAttribute(attributes, "width", widthText(8.43));
            }
        });
    }
    // A range over the whole sheet counts as both whole columns and whole rows. The column spans
    // have already taken the fill by here, so no entry is made in rows_ for every row.
    if (wholeRows(*range) && !wholeColumns(*range)) {
        if (range->rowCount() > kMaxCellsFilled) {
            return Status::failure(
                QStringLiteral("El rango «%1» es demasiado grande para darle color.").arg(address));
        }
        for (int number = range->first.row; number <= range->last.row; ++number) {
            Row& row = rows_[number];
            setAttribute(
                row.attributes, "s",
                QByteArray::number(styles.withFill(attribute(row.attributes, "s").toUInt(), *color)));
            setAttribute(row.attributes, "customFormat", "1");
        }
    }
    // Cells already stored carry a style of their own, which the column or row style does not
    // replace, so each of them is given the fill too. No new cells are made here.
    if (wholeColumns(*range) || wholeRows(*range)) {
        for (auto row = rows_.lower_bound(range->first.row);
             row != rows_.end() && row->first <= range->last.row; ++row) {
            for (auto cell = row->second.cells.lower_bound(range->first.column);
                 cell != row->second.cells.end() && cell->first <= range->last.column; ++cell) {
                cell->second.style = styles.withFill(cell->second.style, *color);
            }
        }
        return Status::success();
    }
    // The product is taken in 64 bits: 200,000 rows by 16,000 columns is 3.2 billion, past a
    // 32-bit int. A range of exactly 1,000,000 cells still passes.
    if (qint64(range->rowCount()) * range->columnCount() > kMaxCellsFilled) {
        return Status::failure(
            QStringLiteral("El rango «%1» es demasiado grande para darle color.").arg(address));
    }
    for (int row = range->first.row; row <= range->last.row; ++row) {
        for (int column = range->first.column; column <= range->last.column; ++column) {
            Cell* cell = cellForWriting({row, column});
            cell->style = styles.withFill(cell->style, *color);
        }
    }
    return Status::success();
}

} // namespace dovra::spreadsheet
