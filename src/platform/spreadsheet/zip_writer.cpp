// Writing the container: every entry deflated, its checksum and sizes in a descriptor after its data, so
// a part can be compressed while it is produced without knowing its size beforehand.
#include <spreadsheet/zip_package.h>

#include <QBuffer>
#include <QDateTime>
#include <QIODevice>
#include <algorithm>
#include <zlib.h>

namespace dovra::spreadsheet {

namespace {

// Record signatures. put32 writes the low byte first, so this one comes out as 50 4B 03 04,
// starting with the letters "PK".
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kDescriptor = 0x08074b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint16 kVersion = 20;
// Tells readers that the local header's checksum and sizes are zero and that the real ones follow
// the data.
constexpr quint16 kHasDescriptor = 0x0008;
constexpr quint16 kUtf8Name = 0x0800;
constexpr quint16 kDeflated = 8;
constexpr quint64 kMaxSize = 0xFFFFFFFFu; // beyond it the container would need its 64-bit extension
// The closing record counts entries in 16-bit fields.
constexpr qsizetype kMaxEntryCount = 0xFFFF;
// Used both as the largest input piece for zlib and as the output room offered to each deflate
// call.
constexpr uInt kChunk = 64 * 1024;
// What the archive holds back before it goes to the device.
constexpr qsizetype kHeldBack = 64 * 1024;

// Writes byte by byte, low byte first, so the result does not depend on the machine's byte order.
// Bits above the sixteenth are dropped.
void put16(QByteArray& out, quint32 value) {
    const char bytes[2] = {char(value & 0xFF), char((value >> 8) & 0xFF)};
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value) {
    const char bytes[4] = {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                           char((value >> 24) & 0xFF)};
    out.append(bytes, 4);
}

struct DosMoment {
    quint16 time = 0;
    quint16 date = 0;
};

// Packs the local time into the format's 16-bit fields. 13:45:30 gives 13<<11 | 45<<5 | 15 =
// 28079; seconds are halved, so an odd one is rounded down. Years count from 1980, and earlier
// ones are stored as 1980.
DosMoment dosMoment(const QDateTime& moment) {
    const QDate day = moment.date();
    const QTime time = moment.time();
    return {quint16((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2)),
            quint16(((qMax(day.year(), 1980) - 1980) << 9) | (day.month() << 5) | day.day())};
}

// What the directory at the end of the archive needs to know about an entry already written. Sizes
// and offset are 64-bit so that they can be checked against kMaxSize before being cut to 32 bits.
struct WrittenEntry {
    QByteArray name;
    quint16 flags = 0;
    quint32 crc = 0;
    quint64 compressed = 0;
    quint64 size = 0;
    quint64 offset = 0;
};

// The archive as it is written: the bytes not yet handed to the device, and how many were.
class ArchiveOut {
public:
    explicit ArchiveOut(QIODevice& device) : device_(device) {}

    // Headers and compressed data are appended here directly; pass() empties it.
    QByteArray bytes;

    // Position within the archive, whatever has already been handed over: with 65,536 bytes handed
    // and 30 held it is 65,566.
    quint64 offset() const { return handed_ + quint64(bytes.size()); }
    bool ok() const { return ok_; }
    // Hands the bytes held to the device once they are many, or when `all`.
    void pass(bool all = false) {
        if (!ok_ || bytes.isEmpty() || (!all && bytes.size() < kHeldBack)) {
            return;
        }
        // A short write counts as a failure, and after one nothing more goes to the device.
        // resize(0) keeps the buffer's capacity for the next bytes.
        ok_ = device_.write(bytes) == bytes.size();
        handed_ += quint64(bytes.size());
        bytes.resize(0);
    }

private:
    QIODevice& device_;
    quint64 handed_ = 0;
    bool ok_ = true;
};

// Deflates one entry's pieces onto the end of the archive.
class EntryCompressor {
public:
    explicit EntryCompressor(ArchiveOut& out) : out_(out), archive_(out.bytes) {
        // Negative window bits give raw deflate data with no zlib header or trailer, which is what
        // a ZIP entry holds.
        ok_ = deflateInit2(&stream_, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~EntryCompressor() { deflateEnd(&stream_); }
    // zlib's internal state points back to the stream it was set up with, so a copy would not be
    // usable.
    EntryCompressor(const EntryCompressor&) = delete;
    EntryCompressor& operator=(const EntryCompressor&) = delete;

    // Checksum and size are taken from the bytes before compression. 150,000 bytes go through as
    // 65,536, 65,536 and 18,928, and pass() after each piece keeps the held output small however
    // large the entry is.
    void add(const char* data, qsizetype size) {
        while (ok_ && size > 0) {
            const uInt piece = uInt(qMin<qsizetype>(size, kChunk));
            crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(data), piece);
            size_ += piece;
            pump(data, piece, Z_NO_FLUSH);
            out_.pass();
            data += piece;
            size -= piece;
        }
    }

    // Must be called once, after the last add(): zlib still holds data back until Z_FINISH, so the
    // compressed size is not known earlier.
    bool finish(WrittenEntry& entry) {
        pump(nullptr, 0, Z_FINISH);
        entry.crc = quint32(crc_);
        entry.size = size_;
        entry.compressed = stream_.total_out;
        return ok_;
    }

private:
    // Runs deflate straight into the end of the archive's buffer, a chunk of room at a time, until
    // the input is used up or, with Z_FINISH, the stream has ended.
    void pump(const char* data, uInt size, int flush) {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream_.avail_in = size;
        while (ok_) {
            const qsizetype start = archive_.size();
            // Grows by doubling up to 128 KiB, beyond that only by what is needed. With 40,000
            // bytes held and capacity for 65,636, the need is 105,536 and 131,072 are reserved.
            if (archive_.capacity() < start + qsizetype(kChunk)) {
                archive_.reserve(
                    qMax(start + qsizetype(kChunk), qMin(archive_.capacity() * 2, kHeldBack * 2)));
            }
            archive_.resize(start + kChunk);
            stream_.next_out = reinterpret_cast<Bytef*>(archive_.data() + start);
            stream_.avail_out = kChunk;
            const int result = deflate(&stream_, flush);
            // Cuts off the room deflate left unused, so that the buffer again ends at the last
            // real byte.
            archive_.resize(start + kChunk - stream_.avail_out);
            // Z_BUF_ERROR is not a failure: it only means there was nothing left to do. Without
            // Z_FINISH, output room left over shows that all input was taken; a full chunk may
            // hide more output, so the loop goes on.
            if (result == Z_STREAM_ERROR) {
                ok_ = false;
            } else if (flush == Z_FINISH ? result == Z_STREAM_END : stream_.avail_out != 0) {
                return;
            }
        }
    }

    ArchiveOut& out_;
    QByteArray& archive_;
    // Zeroed so that zlib uses its default allocators; deflateInit2 reads these fields.
    z_stream stream_{};
    uLong crc_ = crc32(0, nullptr, 0);
    quint64 size_ = 0;
    bool ok_ = false;
};

void putLocalHeader(QByteArray& archive, const WrittenEntry& entry, const DosMoment& moment) {
    put32(archive, kLocalHeader);
    put16(archive, kVersion);
    put16(archive, entry.flags);
    put16(archive, kDeflated);
    put16(archive, moment.time);
    put16(archive, moment.date);
    put32(archive, 0); // checksum and sizes follow the data
    put32(archive, 0);
    put32(archive, 0);
    put16(archive, quint32(entry.name.size()));
    put16(archive, 0);
    archive.append(entry.name);
}

// The values are cut to 32 bits here, so the caller must have checked them against kMaxSize.
void putDescriptor(QByteArray& archive, const WrittenEntry& entry) {
    put32(archive, kDescriptor);
    put32(archive, entry.crc);
    put32(archive, quint32(entry.compressed));
    put32(archive, quint32(entry.size));
}

// Repeats the local header's flags, time and name, now with the real checksum and sizes and the
// offset at which that local header starts.
void putCentralHeader(QByteArray& archive, const WrittenEntry& entry, const DosMoment& moment) {
    put32(archive, kCentralHeader);
    put16(archive, kVersion);
    put16(archive, kVersion);
    put16(archive, entry.flags);
    put16(archive, kDeflated);
    put16(archive, moment.time);
    put16(archive, moment.date);
    put32(archive, entry.crc);
    put32(archive, quint32(entry.compressed));
    put32(archive, quint32(entry.size));
    put16(archive, quint32(entry.name.size()));
    put16(archive, 0); // extra field
    put16(archive, 0); // comment
    put16(archive, 0); // disk
    put16(archive, 0); // internal attributes
    put32(archive, 0); // external attributes
    put32(archive, quint32(entry.offset));
    archive.append(entry.name);
}

Status tooLarge() {
    return Status::failure(QStringLiteral("El libro es demasiado grande para escribirlo."));
}

} // namespace

Result<QByteArray> ZipPackage::write(const QList<StreamedPart>& streamed) const {
    QByteArray archive;
    QBuffer device(&archive);
    device.open(QIODevice::WriteOnly);
    if (Status status = write(device, streamed); !status.ok()) {
        return status;
    }
    device.close();
    return archive;
}

// Writes the package's own entries first and the streamed parts after them. A streamed part takes
// the place of an entry with the same name, whatever its case.
Status ZipPackage::write(QIODevice& device, const QList<StreamedPart>& streamed) const {
    const auto isStreamed = [&](const QString& name) {
        for (const StreamedPart& part : streamed) {
            if (part.name.compare(name, Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        return false;
    };
    Status failure = Status::success();
    QList<std::pair<QString, PartWriter>> parts;
    for (const Entry& entry : entries_) {
        if (!isStreamed(entry.name)) {
            // Wraps an entry as a PartWriter, so that entries and streamed parts share one loop
            // below. A writer returns nothing, so a read error travels through `failure`. The
            // entry is held by reference, so entries_ must not change during the write.
            parts.append({entry.name, [this, &entry, &failure](const PieceSink& sink) {
                              auto reader = open(entry);
                              if (!reader.ok()) {
                                  failure = reader.status();
                                  return;
                              }
                              QByteArray piece;
                              for (;;) {
                                  piece.resize(0);
                                  auto read = reader.value()->read(piece, kChunk);
                                  if (!read.ok() || read.value() == 0) {
                                      failure = read.ok() ? failure : read.status();
                                      return;
                                  }
                                  sink(piece.constData(), piece.size());
                              }
                          }});
        }
    }
    for (const StreamedPart& part : streamed) {
        parts.append({part.name, part.writer});
    }
    if (parts.size() > kMaxEntryCount) {
        return tooLarge();
    }

    const DosMoment moment = dosMoment(QDateTime::currentDateTime());
    ArchiveOut out(device);
    QByteArray& archive = out.bytes;
    const Status notWritten =
        Status::failure(QStringLiteral("No se ha podido escribir el libro: %1.").arg(device.errorString()));
    QList<WrittenEntry> written;
    for (const auto& [name, writer] : parts) {
        WrittenEntry entry;
        entry.name = name.toUtf8();
        const bool ascii = std::all_of(entry.name.cbegin(), entry.name.cend(), [](char c) { return c >= 0; });
        entry.flags = ascii ? kHasDescriptor : kHasDescriptor | kUtf8Name;
        // Taken before the header is appended, because the directory must point to the header's
        // first byte.
        entry.offset = out.offset();
        putLocalHeader(archive, entry, moment);
        EntryCompressor compressor(out);
        writer([&compressor](const char* data, qsizetype size) { compressor.add(data, size); });
        // Checked before the entry is closed, so that a part cut short by a read error is not
        // finished as if complete. Part of the archive may already be on the device by then.
        if (!failure.ok()) {
            return failure;
        }
        if (!compressor.finish(entry)) {
            return Status::failure(QStringLiteral("No hay memoria para escribir el libro."));
        }
        // The sizes are known only now, after compression, and must fit before putDescriptor
        // writes them.
        if (entry.size > kMaxSize || entry.compressed > kMaxSize) {
            return tooLarge();
        }
        if (entry.offset > kMaxSize) {
            return tooLarge();
        }
        putDescriptor(archive, entry);
        written.append(entry);
        out.pass();
        if (!out.ok()) {
            return notWritten;
        }
    }
    const quint64 directory = out.offset();
    for (const WrittenEntry& entry : std::as_const(written)) {
        putCentralHeader(archive, entry, moment);
    }
    // The directory is still held in memory, but offset() counts held bytes too, so the difference
    // is its exact length.
    const quint64 directorySize = out.offset() - directory;
    if (directory > kMaxSize || directorySize > kMaxSize) {
        return tooLarge();
    }
    put32(archive, kEndOfDirectory);
    put16(archive, 0); // this disk
    put16(archive, 0); // the directory's disk
    put16(archive, quint32(written.size()));
    put16(archive, quint32(written.size()));
    put32(archive, quint32(directorySize));
    put32(archive, quint32(directory));
    put16(archive, 0); // comment
    // Forces out the rest, which may be below the amount pass() normally waits for.
    out.pass(true);
    return out.ok() ? Status::success() : notWritten;
}

} // namespace dovra::spreadsheet
