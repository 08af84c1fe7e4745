// The streamed sheet: rows are written as the part writes them into a temporary file, and the part is
// made at saving from the frame of an empty sheet around that file's text.
#include <spreadsheet/sheet_stream.h>

#include <spreadsheet/text_metrics.h>
#include <spreadsheet/workbook_parts.h>

#include <QDir>
#include <QTemporaryFile>
#include <cmath>

namespace dovra::spreadsheet {

namespace {

// Compared with QString::size(), which counts UTF-16 units: a character outside the basic plane
// counts as two. A text of exactly 32767 units is still accepted.
constexpr int kMaxTextLength = 32767;
// A threshold, not a limit: rows are added whole, so a piece can pass it by part of a row. Saving
// reads the temporary file back in blocks of the same size.
constexpr qsizetype kPieceSize = 64 * 1024;

struct Fill {
    CellRange range;
    QRgb color = 0;
};

} // namespace

// Members are built in this order and destroyed in the reverse one. The sheet and style references
// point into workbook, and rowWriter refers to its text store, so workbook has to stay first.
struct SheetStream::State {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    StyleSheet& styles = workbook.parts_->styles;
    // Opening replaces the XXXXXX with a unique part, and the file is deleted when the state is
    // destroyed.
    QTemporaryFile rows{QDir::temp().filePath(QStringLiteral("dovra-hoja-XXXXXX"))};
    Status failure = Status::success(); // of the temporary file, which every later write then reports
    QByteArray piece;
    std::unique_ptr<InlineRows> rowWriter;

    int rowNumber = 0;    // the row being written; those above it are in the file
    bool written = false; // and that row too, once the workbook has been saved
    Row row;
    // The range around all noted cells; empty until the first one, and then the frame gives A1 as
    // its dimension.
    std::optional<CellRange> used;

    QList<CellRange> fittedColumns;
    QList<CellRange> fittedRows;
    QMap<int, double> widest; // pixels by column
    QList<QPair<CellRange, double>> widths;
    QList<Fill> fills;
    TextMeasure measure;
    // Fonts by format number, looked up on first use. The stream only appends formats, so an entry
    // once filled stays right.
    std::vector<std::optional<CellFont>> fonts;

    // The reference points into the vector, and a later call with a higher format number can move
    // it, so use it before calling again.
    const CellFont& fontOf(quint32 style) {
        if (fonts.size() <= style) {
            fonts.resize(style + 1);
        }
        if (!fonts[style]) {
            fonts[style] = styles.font(style);
        }
        return *fonts[style];
    }

    // With overlapping fills the one given first decides. flushRow() agrees with this: it goes
    // through the fills in the same order and leaves cells that exist already alone.
    bool fillOf(const CellPosition& cell, QRgb& color) const {
        for (const Fill& fill : fills) {
            if (fill.range.contains(cell)) {
                color = fill.color;
                return true;
            }
        }
        return false;
    }

    // The row written so far goes to the file, with the empty filled cells of its fills.
    void flushRow() {
        // Row 0 means that no cell has been started. The second test keeps a repeated save from
        // putting the same row into the file twice.
        if (rowNumber == 0 || written) {
            return;
        }
        for (const Fill& fill : std::as_const(fills)) {
            if (fill.range.first.row <= rowNumber && rowNumber <= fill.range.last.row) {
                for (int column = fill.range.first.column; column <= fill.range.last.column; ++column) {
                    // try_emplace leaves a cell that was written as it is, since write() has
                    // already given it its colour; only the gaps in the fill become blank cells.
                    if (auto [found, added] = row.cells.try_emplace(column); added) {
                        found->second.style = styles.withFill(0, fill.color);
                        note({rowNumber, column});
                    }
                }
            }
        }
        // Has to come after the fills, whose blank cells count for the height, and before the row
        // is written, because the height goes out among the row's attributes.
        fitHeight();
        if (!row.cells.empty() || !row.attributes.isEmpty()) {
            rowWriter->write(piece, rowNumber, row);
        }
        // Text cells hold spans into the store, and both fitHeight() and the row writer read
        // through them, so the store is cleared only once the row is written and dropped.
        row = Row();
        workbook.parts_->texts.clear(); // the stream's workbook holds no other cells
        written = true;
        if (piece.size() >= kPieceSize) {
            pass();
        }
    }

    // A short write counts as a failure. After the first one nothing more goes to the file, but
    // the piece is still emptied, so it does not grow while the caller goes on. The reserved
    // buffer is kept for reuse.
    void pass() {
        if (failure.ok() && rows.write(piece) != piece.size()) {
            failure =
                Status::failure(QStringLiteral("No se puede escribir el archivo temporal %1: %2.")
                                    .arg(QDir::toNativeSeparators(rows.fileName()), rows.errorString()));
        }
        piece.resize(0);
    }

    // The first row needs no update, because cells arrive with rows in ascending order. Noting C2
    // and then A5 gives A2:C5.
    void note(const CellPosition& cell) {
        if (!used) {
            used = CellRange{cell, cell};
        } else {
            used->first.column = qMin(used->first.column, cell.column);
            used->last.column = qMax(used->last.column, cell.column);
            used->last.row = qMax(used->last.row, cell.row);
        }
    }

    // Keeps the widest text of each fitted column as the cells go by, since the rows are not held
    // for measuring later. One matching range is enough: the result is kept by column, so
    // overlapping ranges would only measure the same text again.
    void fitWidth(const CellPosition& cell, quint32 style, const QString& text) {
        if (text.isEmpty()) {
            return;
        }
        for (const CellRange& range : std::as_const(fittedColumns)) {
            if (range.contains(cell)) {
                double& column = widest[cell.column];
                column = qMax(column, measure.width(text, fontOf(style)));
                return;
            }
        }
    }

    // Takes the tallest cell of the row inside the fitted ranges. Only line breaks in the text add
    // lines: "a\nb" counts as two, and an empty or blank cell as one. If no cell falls in a fitted
    // range, the height stays unset.
    void fitHeight() {
        double tallest = 0;
        for (const CellRange& range : std::as_const(fittedRows)) {
            if (range.first.row > rowNumber || range.last.row < rowNumber) {
                continue;
            }
            for (auto cell = row.cells.lower_bound(range.first.column);
                 cell != row.cells.end() && cell->first <= range.last.column; ++cell) {
                const QString text = shownText(cell->second);
                const qsizetype lines = text.isEmpty() ? 1 : text.count(u'\n') + 1;
                tallest =
                    qMax(tallest,
                         Worksheet::fittedLineHeight(lines, measure.lineHeight(fontOf(cell->second.style))));
            }
        }
        if (tallest > 0) {
            Worksheet::setFittedHeight(row.attributes, tallest);
        }
    }

    // Rebuilds the text from the stored cell, as the row does not keep the string write() was
    // given. A date that has no date text falls back to its plain number.
    QString shownText(const Cell& cell) const {
        switch (cell.type) {
        case CellType::Text:
            return cell.text(workbook.parts_->texts);
        case CellType::Number:
            if (styles.isDate(cell.style)) {
                if (const auto text = dateText(cell.number(), workbook.parts_->dateSystem)) {
                    return *text;
                }
            }
            return numberText(cell.number());
        default:
            return {};
        }
    }
};

// A temporary file that cannot be opened does not stop construction; the failure is kept, and
// startCell() and writeFile() return it.
SheetStream::SheetStream() : state_(std::make_unique<State>()) {
    if (!state_->rows.open()) {
        state_->failure =
            Status::failure(QStringLiteral("No se puede crear un archivo temporal en %1: %2.")
                                .arg(QDir::toNativeSeparators(QDir::tempPath()), state_->rows.errorString()));
    }
    state_->rowWriter = std::make_unique<InlineRows>(state_->sheet);
    // The piece is below the threshold whenever a row is added, so a row of up to 4096 bytes fits
    // without the buffer growing.
    state_->piece.reserve(kPieceSize + 4096);
}

// Defined here because State is complete only in this file, and deleting it needs the full type.
SheetStream::~SheetStream() = default;

// Opens the row of the cell, writing out the one before. With row 5 open, row 5 is accepted again
// in any column, row 4 is refused, and row 7 sends row 5 out first. After a save row 5 is closed
// too, and row 6 opens without another flush.
Status SheetStream::startCell(const CellPosition& position) {
    State& state = *state_;
    if (!position.isValid()) {
        return Status::failure(QStringLiteral("La celda (fila %1, columna %2) está fuera de la hoja.")
                                   .arg(position.row)
                                   .arg(position.column));
    }
    if (!state.failure.ok()) {
        return state.failure;
    }
    if (position.row < state.rowNumber || (position.row == state.rowNumber && state.written)) {
        return Status::failure(
            QStringLiteral("La fila %1 ya está escrita: las filas se escriben en orden.").arg(position.row));
    }
    if (position.row > state.rowNumber) {
        if (!state.written) {
            state.flushRow();
        }
        state.rowNumber = position.row;
        state.written = false;
    }
    return Status::success();
}

// The fill is applied first, so that the width is measured with the format the cell ends up with.
// The shown text serves only for that measure and is not stored.
Status SheetStream::write(const CellPosition& position, Cell&& cell, const QString& shownText) {
    State& state = *state_;
    if (QRgb color = 0; state.fillOf(position, color)) {
        cell.style = state.styles.withFill(cell.style, color);
    }
    state.fitWidth(position, cell.style, shownText);
    state.note(position);
    // A second value for a cell of the open row replaces the first, though the width measured for
    // the first still counts.
    state.row.cells[position.column] = std::move(cell);
    return Status::success();
}

Status SheetStream::setText(const CellPosition& position, const QString& text) {
    // The value is checked before startCell(), so a refused one neither closes the open row nor
    // opens a new one.
    if (text.size() > kMaxTextLength) {
        return Status::failure(
            QStringLiteral("El texto de la celda %1 supera los %L2 caracteres que admite una celda.")
                .arg(position.address())
                .arg(kMaxTextLength));
    }
    // The row before is written out, and its texts dropped from the store, before this text goes in.
    if (Status started = startCell(position); !started.ok()) {
        return started;
    }
    Cell cell;
    cell.type = CellType::Text;
    cell.setTextSpan(state_->workbook.parts_->texts.add(text));
    return write(position, std::move(cell), text);
}

Status SheetStream::setNumber(const CellPosition& position, double number) {
    if (!std::isfinite(number)) {
        return Status::failure(
            QStringLiteral("El valor de la celda %1 no es un número.").arg(position.address()));
    }
    if (Status started = startCell(position); !started.ok()) {
        return started;
    }
    Cell cell;
    cell.type = CellType::Number;
    cell.setNumber(number);
    return write(position, std::move(cell), numberText(number));
}

Status SheetStream::setDate(const CellPosition& position, const QDate& date) {
    if (!date.isValid()) {
        return Status::failure(
            QStringLiteral("La fecha de la celda %1 no es válida.").arg(position.address()));
    }
    const DateSystem system = state_->workbook.parts_->dateSystem;
    const auto serial = dateSerial(date, system);
    if (!serial) {
        // A date without a serial number in the workbook's date system is kept as text. Qt writes
        // the month as MM; mm would be minutes.
        return setText(position, date.toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (Status started = startCell(position); !started.ok()) {
        return started;
    }
    Cell cell;
    cell.type = CellType::Number;
    cell.setNumber(*serial);
    // Repeated dates share one format, because withDateFormat() remembers what it made; write()
    // may then put a fill on top of it.
    cell.style = state_->styles.withDateFormat(0);
    return write(position, std::move(cell), dateText(*serial, system).value_or(QString()));
}

// Only records the range: cells are measured as they are written, so those written before this
// call do not count towards the width.
Status SheetStream::autoFitColumns(const QString& address) {
    const auto range = CellRange::parse(address);
    if (!range) {
        return invalidRangeError(address);
    }
    state_->fittedColumns.append(*range);
    return Status::success();
}

// Heights are worked out when a row is flushed, so the row still open is covered as well, but not
// the rows above it.
Status SheetStream::autoFitRows(const QString& address) {
    const auto range = CellRange::parse(address);
    if (!range) {
        return invalidRangeError(address);
    }
    state_->fittedRows.append(*range);
    return Status::success();
}

Status SheetStream::setColumnWidth(const QString& address, double width) {
    // Checked now, as the sheet checks it, though it is given to the sheet only at saving.
    if (Status checked = state_->sheet.setColumnWidth(address, width); !checked.ok()) {
        return checked;
    }
    // Dereferenced without a test, relying on the sheet having refused an address that does not
    // parse.
    state_->widths.append({*CellRange::parse(address), width});
    return Status::success();
}

Status SheetStream::setFillColorIndex(const QString& address, int colorIndex) {
    const auto range = CellRange::parse(address);
    if (!range) {
        return invalidRangeError(address);
    }
    const auto color = state_->styles.paletteColor(colorIndex);
    if (!color) {
        return Status::failure(
            QStringLiteral("El índice de color %1 no es válido: va de 1 a 56.").arg(colorIndex));
    }
    if (range->first.row == 1 && range->last.row == kMaxRow) {
        return Status::failure(QStringLiteral("El rango «%1» abarca columnas enteras.").arg(address));
    }
    // Empty filled cells are written one by one, so a fill across whole rows would add a cell for
    // every column of each row written.
    if (range->first.column == 1 && range->last.column == kMaxColumn) {
        return Status::failure(QStringLiteral("El rango «%1» abarca filas enteras.").arg(address));
    }
    // The open row counts as written, as its cells have already taken their formats. With row 5
    // open, a fill may start at row 6 but not at row 5.
    if (range->first.row <= state_->rowNumber && state_->rowNumber > 0) {
        return Status::failure(
            QStringLiteral("La fila %1 ya está escrita: el color se da antes.").arg(range->first.row));
    }
    state_->fills.append({*range, *color});
    return Status::success();
}

// Can be called again, with more rows written in between: the open row is closed, the temporary
// file is copied into the frame, and the file is left ready for appending.
Status SheetStream::writeFile(QIODevice& device) {
    State& state = *state_;
    if (!state.failure.ok()) {
        return state.failure;
    }
    state.flushRow();
    state.pass();
    if (!state.failure.ok() || !state.rows.flush()) {
        return state.failure.ok()
                   ? Status::failure(QStringLiteral("No se puede escribir el archivo temporal."))
                   : state.failure;
    }
    Worksheet& sheet = state.sheet;
    // Column widths are rebuilt at each save: the fitted ones first, then those set by hand, in
    // the order they were given.
    sheet.columns_.clear();
    if (!state.widest.isEmpty()) {
        sheet.applyFittedWidths(state.widest, state.measure.maxDigitWidth(state.styles.defaultFont()));
    }
    for (const auto& [range, width] : std::as_const(state.widths)) {
        static_cast<void>(sheet.setColumnWidth(range.address(), width));
    }
    // The row callback returns nothing, so a read failure is carried out of it here. A failure of
    // the workbook's own writing takes precedence over it.
    Status failure = Status::success();
    const Status written = state.workbook.write(device, [&](const Worksheet& written, const PieceSink& sink) {
        SheetIo::writeFramed(written, state.used, sink, [&](const PieceSink& rowSink) {
            if (!state.rows.seek(0)) {
                failure = Status::failure(QStringLiteral("No se puede leer el archivo temporal."));
                return;
            }
            QByteArray piece(kPieceSize, Qt::Uninitialized);
            for (;;) {
                const qint64 read = state.rows.read(piece.data(), kPieceSize);
                // Zero is the end of the file and a negative count an error; both end the copy,
                // but only the second is reported.
                if (read <= 0) {
                    if (read < 0) {
                        failure = Status::failure(QStringLiteral("No se puede leer el archivo temporal."));
                    }
                    break;
                }
                rowSink(piece.constData(), read);
            }
            // Reading moved the file position, and pass() writes wherever it stands, so it goes
            // back to the end for the rows that may follow.
            state.rows.seek(state.rows.size());
        });
    });
    return written.ok() ? failure : written;
}

Status SheetStream::save(const QString& path) {
    return Workbook::saveFile(path, [this](QIODevice& device) { return writeFile(device); });
}

Result<ShownFile> SheetStream::showToUser(const QString& title) {
    return Workbook::showFile(title, QStringLiteral("xlsx"),
                              [this](QIODevice& device) { return writeFile(device); });
}

} // namespace dovra::spreadsheet
