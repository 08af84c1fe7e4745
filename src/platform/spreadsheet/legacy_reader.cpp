/*
 * Turns the bytes of a legacy workbook into sheets of numbers, texts and date serials. The bytes
 * go to a temporary file, a forked child walks it with libfreexl and sends every non-empty cell
 * down a pipe, and the parent gathers those bytes until the pipe closes. Only when the child has
 * exited with the success code does the parent look for formulas and then decode the records.
 * Writer and Reader share one unversioned byte layout, so a change to a field's order or width in
 * one needs the same change in the other. Dates come out in the 1900 system whichever system the
 * workbook uses.
 */
#include <spreadsheet/legacy_reader.h>

#include <spreadsheet/compound_document.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <freexl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define DOVRA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a compiler without __has_feature could not parse the call if it stood
// in the same condition as the defined() check.
#define DOVRA_SANITIZED 1
#endif
#endif
#ifdef DOVRA_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace dovra::spreadsheet {

namespace {

// libfreexl trusts the lengths written inside the file it reads, so a crafted file can make it read
// outside its buffers. It therefore runs in a child process that can only send cells back through a pipe;
// whatever happens to the child, the program gets an answer or an error.
constexpr unsigned kMaxSheets = 1024;
// Covers the whole reading of a workbook, not each wait for data.
constexpr int kDeadlineMs = 120000;

// These values are the child's exit status. Any status the parent does not list, like a death by
// signal, counts as an unreadable workbook.
enum ChildExit { kRead = 0, kUnreadable = 1, kPasswordProtected = 2, kTooManyCells = 3 };

// What the child sends: first 'M' and whether dates count from 1904; per sheet 'S' and its name; per cell
// 'C', row, column, kind and a number or a text.
enum class Record : char { DateMode = 'M', Sheet = 'S', Cell = 'C' };

// Collects records in memory and sends them in large blocks, so that a cell does not cost a system
// call for each of its fields.
class Writer {
public:
    explicit Writer(int descriptor) : descriptor_(descriptor) {}
    // Copies the value's bytes as they lie in memory. That suffices because the reader is the same
    // program on the other side of a fork, with the same sizes and byte order; T must hold no
    // pointers.
    template <class T> void put(const T& value) {
        buffer_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void putText(const char* text) {
        // A null text is sent as length 0, so the reader still finds a length where it expects
        // one.
        const quint32 length = text ? quint32(std::strlen(text)) : 0;
        put(length);
        buffer_.append(text, qsizetype(length));
    }
    bool flush() {
        const char* data = buffer_.constData();
        qsizetype left = buffer_.size();
        while (left > 0) {
            // A pipe may take only part of the data, so the loop goes on from where the last write
            // stopped; an interrupted call is simply repeated.
            const ssize_t written = ::write(descriptor_, data, size_t(left));
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return false;
            }
            data += written;
            left -= written;
        }
        buffer_.clear();
        return true;
    }
    // The limit is checked after a whole cell, so the buffer can pass 65536 bytes by the size of
    // one cell. False means that a write failed.
    bool flushIfFull() { return buffer_.size() < 65536 || flush(); }

private:
    int descriptor_;
    QByteArray buffer_;
};

// A fault of libfreexl ends the child and nothing else: the handlers the child inherited (a fuzzer's, which
// would save the input as a crash of the program, or a sanitizer's death callback) are dropped.
void leaveInheritedHandlers() {
    // With the default action a fault kills the child by signal, which the parent sees as
    // WIFEXITED being false.
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        ::signal(fault, SIG_DFL);
    }
#ifdef DOVRA_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#endif
}

// Returns the child's exit status. The early returns leave buffered records unsent and the handle
// open: the parent drops the records on any status but kRead, and the end of the process frees the
// rest.
int readInChild(const char* path, int descriptor, qint64 maxCells) {
    const void* handle = nullptr;
    if (freexl_open(path, &handle) != FREEXL_OK) {
        return kUnreadable;
    }
    unsigned info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        return kPasswordProtected;
    }
    unsigned sheetCount = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK ||
        sheetCount > kMaxSheets) {
        return kUnreadable;
    }
    unsigned dateMode = FREEXL_BIFF_DATEMODE_1900;
    if (freexl_get_info(handle, FREEXL_BIFF_DATEMODE, &dateMode) != FREEXL_OK) {
        return kUnreadable;
    }
    Writer writer(descriptor);
    // The date mode has to go before the first cell, since the parent converts each date as it
    // meets it.
    writer.put(Record::DateMode);
    writer.put(quint8(dateMode == FREEXL_BIFF_DATEMODE_1904));
    qint64 budget = maxCells;
    for (unsigned short index = 0; index < sheetCount; ++index) {
        const char* name = nullptr;
        unsigned rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            return kUnreadable;
        }
        writer.put(Record::Sheet);
        writer.putText(name);
        for (unsigned row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK) {
                    return kUnreadable;
                }
                if (value.type == FREEXL_CELL_NULL) {
                    continue;
                }
                // Only cells that hold something count: with maxCells 2, the third such cell
                // brings the budget to -1 and ends the reading.
                if (--budget < 0) {
                    return kTooManyCells;
                }
                writer.put(Record::Cell);
                // libfreexl counts rows and columns from 0, the records from 1.
                writer.put(quint32(row + 1));
                writer.put(quint16(column + 1));
                writer.put(value.type);
                if (value.type == FREEXL_CELL_INT) {
                    // Integers travel as doubles, so both number kinds are read back the same way.
                    writer.put(double(value.value.int_value));
                } else if (value.type == FREEXL_CELL_DOUBLE) {
                    writer.put(value.value.double_value);
                } else {
                    // Dates and times land here too, as libfreexl hands them over as text; the
                    // type sent before lets the parent tell them from plain text.
                    writer.putText(value.value.text_value);
                }
                if (!writer.flushIfFull()) {
                    return kUnreadable;
                }
            }
        }
    }
    freexl_close(handle);
    // Sends what is left below the flush limit; without it the last cells of a workbook, or all of
    // a small one, would be lost.
    return writer.flush() ? kRead : kUnreadable;
}

// Shared by the timeout, the child's death, its failure status and records that break off or come
// out of order.
Status unreadable() {
    return Status::failure(QStringLiteral("El archivo no es un libro de Excel válido o está dañado."));
}

Status passwordProtected() {
    return Status::failure(QStringLiteral("El libro está protegido con contraseña y no se puede leer."));
}

// Everything the child sent, or nothing when it took too long.
std::optional<QByteArray> readAll(int descriptor, pid_t child) {
    QByteArray received;
    char buffer[65536];
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pollfd ready{descriptor, POLLIN, 0};
        // Worked out anew on each turn, so a child that keeps sending a little at a time still
        // runs into the deadline.
        const int remaining = int(kDeadlineMs - clock.elapsed());
        const int polled = remaining > 0 ? ::poll(&ready, 1, remaining) : 0;
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        // Either the time is up or poll failed. The child is killed here so that the caller's
        // waitpid does not wait for it.
        if (polled <= 0) {
            ::kill(child, SIGKILL);
            return std::nullopt;
        }
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A read of 0 means that every write end is closed, normally because the child has ended.
        // Whether the data is complete is for the exit status to tell.
        if (got <= 0) {
            return received;
        }
        received.append(buffer, qsizetype(got));
    }
}

// Takes values back in the order Writer put them. It keeps a reference to the bytes, which must
// outlive it.
class Reader {
public:
    explicit Reader(const QByteArray& data) : data_(data) {}
    template <class T> bool get(T& value) {
        if (at_ + qsizetype(sizeof value) > data_.size()) {
            return false;
        }
        // Fields follow one another without padding, so a value may lie at an unaligned address;
        // copying avoids reading it in place.
        std::memcpy(&value, data_.constData() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool getText(QString& text) {
        quint32 length = 0;
        // The length is checked against the bytes left before it is used. After a failure the
        // position may already be past the length, so callers give up the whole reading.
        if (!get(length) || at_ + qsizetype(length) > data_.size()) {
            return false;
        }
        text = QString::fromUtf8(data_.constData() + at_, qsizetype(length));
        at_ += length;
        return true;
    }
    bool atEnd() const { return at_ >= data_.size(); }

private:
    const QByteArray& data_;
    qsizetype at_ = 0;
};

Status withFormulas() {
    return Status::failure(QStringLiteral(
        "El libro está guardado en el formato de Excel 97-2003 y tiene fórmulas, cuyos valores no se pueden "
        "leer en ese formato. Ábralo con su hoja de cálculo, guárdelo como libro de Excel (.xlsx) y vuelva a "
        "intentarlo."));
}

// Whether the workbook stream holds a FORMULA record: the records follow one another, each a type and a
// length of two bytes and then its data.
bool hasFormulas(const QByteArray& document) {
    constexpr quint16 kFormula = 0x0006;
    auto stream = compoundStream(document, QStringLiteral("Workbook"));
    if (!stream) {
        stream = compoundStream(document, QStringLiteral("Book")); // the format of Excel 5 and 95
    }
    if (!stream) {
        return false;
    }
    const char* bytes = stream->constData();
    // Steps from header to header, so bytes inside a record's data are not taken for a record
    // type. A record with 8 bytes of data puts the next header 12 bytes on; a tail shorter than a
    // header ends the loop.
    for (qsizetype at = 0; at + 4 <= stream->size(); at += 4 + qFromLittleEndian<quint16>(bytes + at + 2)) {
        if (qFromLittleEndian<quint16>(bytes + at) == kFormula) {
            return true;
        }
    }
    return false;
}

// Days from the first day of year 0 in a calendar with a leap year every four years (the Julian rule).
qint64 dayNumber(int year, int month, int day) {
    // Days before each month in a common year. The month must be 1 to 12, which the caller checks.
    static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // The first term counts the leap years before this one, year 0 included: 475 for 1900. The
    // second adds this year's own leap day from March on. 1900 thus counts as a leap year, as the
    // spreadsheet's serials have it.
    const qint64 leapDays = (year + 3) / 4 + ((year % 4 == 0 && month > 2) ? 1 : 0);
    return qint64(year) * 365 + leapDays + kBefore[month - 1] + day - 1;
}

// Reads the fields that readInChild writes after the record's mark, in the same order. False means
// that the data ran out.
bool decodeCell(Reader& reader, LegacyCell& cell, bool from1904) {
    quint32 row = 0;
    quint16 column = 0;
    unsigned char type = 0;
    if (!reader.get(row) || !reader.get(column) || !reader.get(type)) {
        return false;
    }
    cell.row = int(row);
    cell.column = int(column);
    if (type == FREEXL_CELL_INT || type == FREEXL_CELL_DOUBLE) {
        cell.kind = LegacyCell::Kind::Number;
        return reader.get(cell.number);
    }
    QString text;
    if (!reader.getText(text)) {
        return false;
    }
    const bool moment = type == FREEXL_CELL_DATE || type == FREEXL_CELL_DATETIME || type == FREEXL_CELL_TIME;
    const auto serial = moment ? legacyDateSerial(text, from1904) : std::nullopt;
    if (serial) {
        cell.kind = LegacyCell::Kind::Date;
        cell.number = *serial;
    } else {
        cell.kind = LegacyCell::Kind::Text; // a date libfreexl could not make sense of stays its text
        cell.text = text;
    }
    return true;
}

} // namespace

// Recognises the container by its first eight bytes, not by what it holds; shorter data gives
// false.
bool isCompoundDocument(const QByteArray& data) {
    return data.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
}

Result<QList<LegacySheet>> readLegacyWorkbook(const QByteArray& data, qint64 maxCells) {
    // A new workbook encrypted with a password travels in the same container as a legacy one.
    if (data.contains(QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32))) {
        // The name is matched with two bytes to a character, and its length of 32 is given because
        // the literal holds zero bytes.
        return passwordProtected();
    }
    // libfreexl reads only from a file.
    QTemporaryFile file;
    // The child opens the file by its name, so everything must have left Qt's buffer before the
    // fork.
    if (!file.open() || file.write(data) != data.size() || !file.flush()) {
        return Status::failure(QStringLiteral("No se ha podido preparar la lectura del libro."));
    }
    const QByteArray path = QFile::encodeName(file.fileName());
    int pipe[2];
    // Close-on-exec keeps a program started meanwhile elsewhere in the process from inheriting the
    // write end, which would hold back the end of the data.
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        return Status::failure(QStringLiteral("No se ha podido preparar la lectura del libro."));
    }
    const pid_t child = ::fork();
    // The child leaves through _exit, which runs no destructors: otherwise its copy of the
    // temporary file object would delete the file.
    if (child == 0) {
        leaveInheritedHandlers();
        ::close(pipe[0]);
        ::_exit(readInChild(path.constData(), pipe[1], maxCells));
    }
    ::close(pipe[1]);
    // The parent's write end is closed by now; while it stayed open, readAll would not see the end
    // of the data.
    if (child < 0) {
        ::close(pipe[0]);
        return Status::failure(QStringLiteral("No se ha podido preparar la lectura del libro."));
    }
    const std::optional<QByteArray> received = readAll(pipe[0], child);
    ::close(pipe[0]);
    int status = 0;
    // Collects the ended child, so no zombie process remains, and repeats the wait when a signal
    // interrupts it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!received || !WIFEXITED(status)) {
        return unreadable();
    }
    switch (WEXITSTATUS(status)) {
    case kRead:
        break;
    case kPasswordProtected:
        return passwordProtected();
    case kTooManyCells:
        return Status::failure(QStringLiteral("El libro tiene demasiadas celdas para leerlo."));
    default:
        return unreadable();
    }

    // Checked only after the child has succeeded, so a damaged or protected workbook gets its own
    // message first.
    if (hasFormulas(data)) {
        return withFormulas();
    }

    QList<LegacySheet> sheets;
    Reader reader(*received);
    bool from1904 = false;
    // One record a turn. A record that breaks off, an unknown mark or a cell before the first
    // sheet refuses the whole workbook instead of returning part of it.
    while (!reader.atEnd()) {
        Record record{};
        if (!reader.get(record)) {
            return unreadable();
        }
        if (record == Record::DateMode) {
            quint8 flag = 0;
            if (!reader.get(flag)) {
                return unreadable();
            }
            from1904 = flag != 0;
            continue;
        }
        if (record == Record::Sheet) {
            sheets.append(LegacySheet{});
            if (!reader.getText(sheets.last().name)) {
                return unreadable();
            }
            continue;
        }
        LegacyCell cell;
        if (record != Record::Cell || sheets.isEmpty() || !decodeCell(reader, cell, from1904)) {
            return unreadable();
        }
        // Cells with an empty text are dropped; a number is kept even when it is 0.
        if (cell.kind != LegacyCell::Kind::Text || !cell.text.isEmpty()) {
            sheets.last().cells.append(cell);
        }
    }
    return sheets;
}

// For example, "1900-03-01 06:00:00" gives 61.25: 60 days after 1 January, plus 1, plus a quarter
// of a day. A time alone, "18:00:00", gives 0.75 in both date systems.
std::optional<double> legacyDateSerial(const QString& text, bool from1904) {
    static const QRegularExpression form(
        QStringLiteral("^(?:(\\d{4})-(\\d{2})-(\\d{2}))? ?(?:(\\d{2}):(\\d{2}):(\\d{2}))?$"));
    const QRegularExpressionMatch parts = form.match(text);
    // Every piece of the pattern is optional, so an empty text or a lone space matches too and is
    // turned away here.
    if (!parts.hasMatch() || (!parts.hasCaptured(1) && !parts.hasCaptured(4))) {
        return std::nullopt;
    }
    double serial = 0;
    if (parts.hasCaptured(1)) {
        const int month = parts.captured(2).toInt();
        const int day = parts.captured(3).toInt();
        if (month < 1 || month > 12 || day < 1 || day > 31) {
            return std::nullopt;
        }
        // libfreexl counts serial 1 as its first day: 1 January 1900, or 2 January 1904.
        const qint64 first = from1904 ? dayNumber(1904, 1, 2) : dayNumber(1900, 1, 1);
        // In the 1904 system "1904-01-02" gives 1 here and 1463 after the shift below, its serial
        // in the 1900 system.
        serial = double(dayNumber(parts.captured(1).toInt(), month, day) - first + 1);
        if (from1904) {
            serial += 1462; // 1 January 1904 in the 1900 system
        }
    }
    if (parts.hasCaptured(4)) {
        const int hours = parts.captured(4).toInt();
        const int minutes = parts.captured(5).toInt();
        const int seconds = parts.captured(6).toInt();
        if (hours > 23 || minutes > 59 || seconds > 59) {
            return std::nullopt;
        }
        serial += (hours * 3600 + minutes * 60 + seconds) / 86400.0;
    }
    return serial;
}

} // namespace dovra::spreadsheet
