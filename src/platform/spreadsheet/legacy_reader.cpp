#include <spreadsheet/legacy_reader.h>

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <freexl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dovra::spreadsheet {

namespace {

// libfreexl trusts the lengths written inside the file it reads, so a crafted file can make it read
// outside its buffers. It therefore runs in a child process that can only send cells back through a pipe;
// whatever happens to the child, the program gets an answer or an error.
constexpr unsigned kMaxSheets = 1024;
constexpr int kDeadlineMs = 120000;

enum ChildExit { kRead = 0, kUnreadable = 1, kPasswordProtected = 2, kTooManyCells = 3 };

// What the child sends: per sheet 'S' and its name; per cell 'C', row, column, kind and a number or a text.
enum class Record : char { Sheet = 'S', Cell = 'C' };

class Writer {
public:
    explicit Writer(int descriptor) : descriptor_(descriptor) {}
    template <class T> void put(const T& value) {
        buffer_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void putText(const char* text) {
        const quint32 length = text ? quint32(std::strlen(text)) : 0;
        put(length);
        buffer_.append(text, qsizetype(length));
    }
    bool flush() {
        const char* data = buffer_.constData();
        qsizetype left = buffer_.size();
        while (left > 0) {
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
    bool flushIfFull() { return buffer_.size() < 65536 || flush(); }

private:
    int descriptor_;
    QByteArray buffer_;
};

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
    Writer writer(descriptor);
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
                if (--budget < 0) {
                    return kTooManyCells;
                }
                writer.put(Record::Cell);
                writer.put(quint32(row + 1));
                writer.put(quint16(column + 1));
                writer.put(value.type);
                if (value.type == FREEXL_CELL_INT) {
                    writer.put(double(value.value.int_value));
                } else if (value.type == FREEXL_CELL_DOUBLE) {
                    writer.put(value.value.double_value);
                } else {
                    writer.putText(value.value.text_value);
                }
                if (!writer.flushIfFull()) {
                    return kUnreadable;
                }
            }
        }
    }
    freexl_close(handle);
    return writer.flush() ? kRead : kUnreadable;
}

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
        const int remaining = int(kDeadlineMs - clock.elapsed());
        const int polled = remaining > 0 ? ::poll(&ready, 1, remaining) : 0;
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            ::kill(child, SIGKILL);
            return std::nullopt;
        }
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return received;
        }
        received.append(buffer, qsizetype(got));
    }
}

class Reader {
public:
    explicit Reader(const QByteArray& data) : data_(data) {}
    template <class T> bool get(T& value) {
        if (at_ + qsizetype(sizeof value) > data_.size()) {
            return false;
        }
        std::memcpy(&value, data_.constData() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool getText(QString& text) {
        quint32 length = 0;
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

bool decodeCell(Reader& reader, LegacyCell& cell) {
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
    switch (type) {
    case FREEXL_CELL_DATE:
        cell.kind = LegacyCell::Kind::Date;
        cell.moment = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        break;
    case FREEXL_CELL_DATETIME:
        cell.kind = LegacyCell::Kind::DateTime;
        cell.moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    case FREEXL_CELL_TIME:
        cell.kind = LegacyCell::Kind::Time;
        cell.moment = QDateTime(QDate(1899, 12, 30), QTime::fromString(text, QStringLiteral("HH:mm:ss")));
        break;
    default:
        cell.kind = LegacyCell::Kind::Text;
        cell.text = text;
        return true;
    }
    if (!cell.moment.isValid()) {
        cell.kind = LegacyCell::Kind::Text; // a date libfreexl could not make sense of stays its text
        cell.text = text;
    }
    return true;
}

} // namespace

bool isCompoundDocument(const QByteArray& data) {
    return data.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
}

Result<QList<LegacySheet>> readLegacyWorkbook(const QByteArray& data, qint64 maxCells) {
    // A new workbook encrypted with a password travels in the same container as a legacy one.
    if (data.contains(QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32))) {
        return passwordProtected();
    }
    // libfreexl reads only from a file.
    QTemporaryFile file;
    if (!file.open() || file.write(data) != data.size() || !file.flush()) {
        return Status::failure(QStringLiteral("No se ha podido preparar la lectura del libro."));
    }
    const QByteArray path = QFile::encodeName(file.fileName());
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        return Status::failure(QStringLiteral("No se ha podido preparar la lectura del libro."));
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        ::_exit(readInChild(path.constData(), pipe[1], maxCells));
    }
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
        return Status::failure(QStringLiteral("No se ha podido preparar la lectura del libro."));
    }
    const std::optional<QByteArray> received = readAll(pipe[0], child);
    ::close(pipe[0]);
    int status = 0;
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

    QList<LegacySheet> sheets;
    Reader reader(*received);
    while (!reader.atEnd()) {
        Record record{};
        if (!reader.get(record)) {
            return unreadable();
        }
        if (record == Record::Sheet) {
            sheets.append(LegacySheet{});
            if (!reader.getText(sheets.last().name)) {
                return unreadable();
            }
            continue;
        }
        LegacyCell cell;
        if (record != Record::Cell || sheets.isEmpty() || !decodeCell(reader, cell)) {
            return unreadable();
        }
        if (cell.kind != LegacyCell::Kind::Text || !cell.text.isEmpty()) {
            sheets.last().cells.append(cell);
        }
    }
    return sheets;
}

} // namespace dovra::spreadsheet
