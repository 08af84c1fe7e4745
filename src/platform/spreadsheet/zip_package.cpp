/*
 * Takes a ZIP archive held in memory apart into named entries and gives their contents back.
 * ZipPackage::read() walks the directory under limits on entry count and size, unpacks small
 * entries at once and leaves the larger ones packed. An entry's packedIndex tells the two apart:
 * below zero its bytes are in `data`, otherwise it is the entry's index in the archive bytes the
 * package keeps. open() hides that difference behind EntryReader, whose read() appends a piece and
 * returns 0 at the end. Names are matched without regard to case.
 */
#include <spreadsheet/zip_package.h>

#include <algorithm>

#include <zip.h>

namespace dovra::spreadsheet {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using ArchiveFile = std::unique_ptr<zip_file_t, FileCloser>;

Status damaged(const QString& detail) {
    return Status::failure(
        QStringLiteral("El archivo no es un libro válido o está dañado (%1).").arg(detail));
}

Status passwordProtected() {
    return Status::failure(QStringLiteral("El libro está protegido con contraseña y no se puede leer."));
}

Status tooLarge(const QString& name) {
    return Status::failure(
        QStringLiteral("El libro es demasiado grande para leerlo (la parte %1 supera el límite).").arg(name));
}

// The archive over bytes it does not own: they outlive it.
Result<Archive> openArchive(const QByteArray& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 after the size leaves the buffer with the caller: libzip neither copies nor frees it.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return damaged(QStringLiteral("sin memoria"));
    }
    // On success the archive takes over the source; on failure the source is still ours, hence the
    // zip_source_free below. The error's text is copied out before zip_error_fini releases it.
    Archive zip(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!zip) {
        zip_source_free(source);
        const QString detail = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return damaged(detail);
    }
    zip_error_fini(&error);
    return zip;
}

// Reads one entry through libzip and counts what comes out, so that the size limit also holds for
// an entry that declares less than it unpacks to.
class PackedReader : public ZipPackage::EntryReader {
public:
    PackedReader(Archive zip, ArchiveFile file, QString name)
        : zip_(std::move(zip)), file_(std::move(file)), name_(std::move(name)) {}

    Result<qsizetype> read(QByteArray& out, qsizetype size) override {
        const qsizetype start = out.size();
        // Room for a whole piece first, then cut back to what arrived. Earlier bytes in `out`
        // stay, and a failed read (-1, counted as 0) leaves no filler behind.
        out.resize(start + size);
        const zip_int64_t read = zip_fread(file_.get(), out.data() + start, zip_uint64_t(size));
        out.resize(start + qMax<zip_int64_t>(read, 0));
        if (read < 0) {
            return damaged(QString::fromUtf8(zip_file_strerror(file_.get())));
        }
        // The sizes in the archive's directory may lie: the count is of what actually unpacks.
        unpacked_ += read;
        if (unpacked_ > ZipPackage::kMaxEntrySize) {
            return tooLarge(name_);
        }
        return qsizetype(read);
    }

private:
    // Declared before file_ so that it is destroyed after it: the open entry must be closed while
    // its archive still exists.
    Archive zip_;
    ArchiveFile file_;
    QString name_;
    qint64 unpacked_ = 0;
};

// Serves an entry already in memory. At the end the remaining length is 0, so read() appends
// nothing and returns 0, as PackedReader does.
class HeldReader : public ZipPackage::EntryReader {
public:
    explicit HeldReader(QByteArray data) : data_(std::move(data)) {}

    Result<qsizetype> read(QByteArray& out, qsizetype size) override {
        const qsizetype piece = qMin(size, data_.size() - offset_);
        out.append(data_.constData() + offset_, piece);
        offset_ += piece;
        return piece;
    }

private:
    QByteArray data_;
    qsizetype offset_ = 0;
};

Result<ArchiveFile> openFile(zip_t* zip, zip_int64_t index) {
    ArchiveFile file(zip_fopen_index(zip, zip_uint64_t(index), 0));
    if (!file) {
        return damaged(QString::fromUtf8(zip_strerror(zip)));
    }
    return file;
}

} // namespace

Result<ZipPackage> ZipPackage::read(const QByteArray& archive) {
    auto opened = openArchive(archive);
    if (!opened.ok()) {
        return opened.status();
    }
    zip_t* zip = opened.value().get();
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0 || count > kMaxEntries) {
        return damaged(QStringLiteral("demasiadas entradas"));
    }
    ZipPackage package;
    package.archive_ = archive;
    qint64 total = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(zip, zip_uint64_t(index), 0, &stat) != 0) {
            return damaged(QString::fromUtf8(zip_strerror(zip)));
        }
        const QString name = QString::fromUtf8(stat.name);
        if (name.endsWith(u'/')) {
            continue; // a folder entry carries nothing
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            return passwordProtected();
        }
        // An entry with no recorded size counts as one byte over the limit and so is refused, not
        // unpacked blindly.
        const qint64 declared = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : kMaxEntrySize + 1;
        total += qMin(declared, kMaxEntrySize + 1);
        if (declared > kMaxEntrySize || total > kMaxTotalSize) {
            return tooLarge(name);
        }
        Entry entry{name, {}, index};
        if (declared <= kUnpackedAtOnce) {
            auto file = openFile(zip, index);
            if (!file.ok()) {
                return file.status();
            }
            // The archive stays open in `opened` for the whole loop, so the reader is given none
            // to discard.
            PackedReader reader(nullptr, std::move(file.value()), name);
            // Room for what the entry declares and a little more, so that reading it to its end takes no
            // reallocation; an entry that unpacks to more than it declared goes on in larger pieces.
            constexpr qsizetype kPastTheEnd = 4096;
            entry.data.reserve(qsizetype(declared) + kPastTheEnd);
            for (;;) {
                const qsizetype have = entry.data.size();
                // For a declared 1000 bytes, 5096 are reserved and asked for. If 1000 arrive, the
                // next call asks for 4096, still within the reserve, and its 0 ends the loop.
                const qsizetype piece = have <= declared ? qsizetype(declared) - have + kPastTheEnd : 65536;
                auto read = reader.read(entry.data, piece);
                if (!read.ok()) {
                    return read.status();
                }
                if (read.value() == 0) {
                    break;
                }
            }
            // The total already includes the declared size, so only the difference is added: 100
            // declared and 150 unpacked adds 50.
            total += entry.data.size() - declared; // what it actually unpacked to
            if (total > kMaxTotalSize) {
                return tooLarge(name);
            }
            entry.packedIndex = -1;
        }
        package.entries_.append(std::move(entry));
    }
    return package;
}

// A packed entry gets its own libzip archive, owned by the reader, so several readers can be open
// at once. That archive still reads from archive_'s bytes, which must stay alive as long as the
// reader.
Result<std::unique_ptr<ZipPackage::EntryReader>> ZipPackage::open(const Entry& entry) const {
    if (entry.packedIndex < 0) {
        return std::unique_ptr<EntryReader>(new HeldReader(entry.data));
    }
    auto zip = openArchive(archive_);
    if (!zip.ok()) {
        return zip.status();
    }
    auto file = openFile(zip.value().get(), entry.packedIndex);
    if (!file.ok()) {
        return file.status();
    }
    return std::unique_ptr<EntryReader>(
        new PackedReader(std::move(zip.value()), std::move(file.value()), entry.name));
}

Result<QByteArray> ZipPackage::contents(const Entry& entry) const {
    if (entry.packedIndex < 0) {
        return entry.data;
    }
    // Unpacks again on each call, since the result is not kept in the entry.
    auto reader = open(entry);
    if (!reader.ok()) {
        return reader.status();
    }
    QByteArray data;
    for (;;) {
        auto read = reader.value()->read(data, 1024 * 1024);
        if (!read.ok()) {
            return read.status();
        }
        if (read.value() == 0) {
            return data;
        }
    }
}

// The pointer leads into entries_: adding or removing an entry can invalidate it.
const ZipPackage::Entry* ZipPackage::find(const QString& name) const {
    for (const Entry& entry : entries_) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

// Replacing keeps the entry's place in the list and its stored spelling of the name. The index of
// -1 makes readers take the new data instead of the archive's.
void ZipPackage::put(const QString& name, QByteArray data) {
    for (Entry& entry : entries_) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            entry.data = std::move(data);
            entry.packedIndex = -1;
            return;
        }
    }
    entries_.append({name, std::move(data), -1});
}

// The archive's bytes are dropped only once no entry needs them, for example after put() or
// remove() has dealt with the last packed one.
void ZipPackage::releaseArchive() {
    if (std::none_of(entries_.cbegin(), entries_.cend(),
                     [](const Entry& entry) { return entry.packedIndex >= 0; })) {
        archive_ = QByteArray();
    }
}

void ZipPackage::remove(const QString& name) {
    entries_.removeIf([&](const Entry& entry) { return entry.name.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace dovra::spreadsheet
