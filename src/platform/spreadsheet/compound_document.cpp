/*
 * Extracts one named stream from a compound document, a file laid out as numbered sectors whose
 * chains are linked through an allocation table. Loading checks the header, then gathers the FAT,
 * and then follows it to read the directory and the mini stream, so each step depends on the one
 * before. A lookup scans the directory entries for the name and collects the stream through the
 * FAT or the mini FAT, according to its size. A chain that leaves the file or loops gives no
 * result.
 */
#include <spreadsheet/compound_document.h>

#include <QList>
#include <QtEndian>

namespace dovra::spreadsheet {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kLastSector = 0xFFFFFFFA; // higher numbers mark free, FAT and DIFAT sectors
constexpr int kHeaderSize = 512;
constexpr int kDirectoryEntrySize = 128;
constexpr int kHeaderDifatEntries = 109;

// Keeps a reference to the document, which must outlive the reader; load() must succeed before
// stream() is called.
class Reader {
public:
    explicit Reader(const QByteArray& document) : document_(document) {}

    bool load() {
        // The header reads that follow need these 512 bytes: the last FAT sector number listed
        // there sits at 76 + 4 * 108 = 508 and ends at 512.
        if (document_.size() < kHeaderSize) {
            return false;
        }
        const int shift = u16(0x1E);
        const int miniShift = u16(0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6) {
            return false;
        }
        sectorSize_ = 1 << shift;
        miniCutoff_ = u32(0x38);
        return loadFat() && loadDirectory();
    }

    std::optional<QByteArray> stream(const QString& name) const {
        for (qsizetype at = 0; at + kDirectoryEntrySize <= directory_.size(); at += kDirectoryEntrySize) {
            const char* entry = directory_.constData() + at;
            const int nameBytes = qFromLittleEndian<quint16>(entry + 0x40);
            if (entry[0x42] != 2 || nameBytes < 2 || nameBytes > 64) {
                continue; // not a stream
            }
            QString entryName; // UTF-16, its length counting the closing zero
            // The closing zero is left out: a length of 18 bytes for "Workbook" reads offsets 0 to
            // 14, eight characters.
            for (int i = 0; i + 2 < nameBytes; i += 2) {
                entryName += QChar(qFromLittleEndian<quint16>(entry + i));
            }
            if (entryName.compare(name, Qt::CaseInsensitive) != 0) {
                continue;
            }
            const quint32 start = qFromLittleEndian<quint32>(entry + 0x74);
            const quint32 size = qFromLittleEndian<quint32>(entry + 0x78);
            if (size > quint32(document_.size())) {
                return std::nullopt;
            }
            return size < miniCutoff_ ? miniChain(start, size) : chain(start, size);
        }
        return std::nullopt;
    }

private:
    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(document_.constData() + at); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(document_.constData() + at); }

    // The bytes of a sector, or nothing when it lies outside the file.
    const char* sector(quint32 number) const {
        // The header takes the place of one sector before sector 0: with 512-byte sectors, sector
        // 3 starts at (3 + 1) * 512 = 2048. The 64-bit product keeps a large number from wrapping
        // round.
        const qint64 offset = (qint64(number) + 1) * sectorSize_;
        if (number > kLastSector || offset + sectorSize_ > document_.size()) {
            return nullptr;
        }
        return document_.constData() + offset;
    }

    // Sectors must be added in the order they are listed, since an entry's position in fat_ is the
    // number of the sector it describes.
    bool addFatSector(quint32 number) {
        const char* bytes = sector(number);
        if (!bytes) {
            return false;
        }
        for (int i = 0; i < sectorSize_ / 4; ++i) {
            fat_.append(qFromLittleEndian<quint32>(bytes + 4 * i));
        }
        return true;
    }

    bool loadFat() {
        qint64 left = u32(0x2C);
        // A sector of the FAT lists sectorSize / 4 sectors: no file needs more FAT sectors than this.
        if (left > document_.size() / sectorSize_ + 1) {
            return false;
        }
        for (int i = 0; i < kHeaderDifatEntries && left > 0; ++i, --left) {
            if (!addFatSector(u32(0x4C + 4 * i))) {
                return false;
            }
        }
        quint32 difat = u32(0x44);
        // The header lists the first 109 FAT sectors; further ones are listed in linked sectors,
        // each holding 127 numbers and the next link when sectors have 512 bytes. The hop limit
        // stops a loop in those links.
        for (qint64 hops = 0; left > 0; ++hops) {
            const char* bytes = sector(difat);
            if (!bytes || hops > document_.size() / sectorSize_) {
                return false;
            }
            const int entries = sectorSize_ / 4 - 1;
            for (int i = 0; i < entries && left > 0; ++i, --left) {
                if (!addFatSector(qFromLittleEndian<quint32>(bytes + 4 * i))) {
                    return false;
                }
            }
            difat = qFromLittleEndian<quint32>(bytes + 4 * entries);
        }
        return true;
    }

    bool loadDirectory() {
        const auto entries = chain(u32(0x30), -1);
        if (!entries || entries->size() < kDirectoryEntrySize) {
            return false;
        }
        directory_ = *entries;
        const char* root = directory_.constData();
        if (root[0x42] != 5) {
            return false;
        }
        const quint32 miniSize = qFromLittleEndian<quint32>(root + 0x78);
        if (miniSize > quint32(document_.size())) {
            return false;
        }
        // Small streams live in the mini stream, in 64-byte sectors listed by the mini FAT.
        const auto mini = chain(qFromLittleEndian<quint32>(root + 0x74), miniSize);
        const auto miniFat = chain(u32(0x3C), -1);
        // A broken mini stream or mini FAT does not fail the load: streams in regular sectors stay
        // readable, and a non-empty small one is then refused.
        if (mini && miniFat) {
            miniStream_ = *mini;
            for (qsizetype at = 0; at + 4 <= miniFat->size(); at += 4) {
                miniFat_.append(qFromLittleEndian<quint32>(miniFat->constData() + at));
            }
        }
        return true;
    }

    // The sectors of a chain of the FAT, cut to size (-1: the whole chain).
    std::optional<QByteArray> chain(quint32 start, qint64 size) const {
        QByteArray bytes;
        quint32 number = start;
        for (qsizetype hops = 0; number != kEndOfChain && (size < 0 || bytes.size() < size); ++hops) {
            const char* data = sector(number);
            // A chain with more hops than the FAT has entries must repeat a sector, so this ends a
            // loop that could otherwise grow the buffer without end.
            if (!data || number >= quint32(fat_.size()) || hops > fat_.size()) {
                return std::nullopt;
            }
            bytes.append(data, sectorSize_);
            number = fat_.at(number);
        }
        if (size >= 0) {
            // A chain that ends before the stated size gives nothing rather than a shortened
            // stream.
            if (bytes.size() < size) {
                return std::nullopt;
            }
            bytes.truncate(size);
        }
        return bytes;
    }

    std::optional<QByteArray> miniChain(quint32 start, qint64 size) const {
        constexpr int kMiniSector = 64;
        QByteArray bytes;
        quint32 number = start;
        // A 100-byte stream takes two 64-byte mini sectors, 128 bytes, and is then cut to 100.
        for (qsizetype hops = 0; bytes.size() < size; ++hops) {
            const qint64 offset = qint64(number) * kMiniSector;
            if (number >= quint32(miniFat_.size()) || offset + kMiniSector > miniStream_.size() ||
                hops > miniFat_.size()) {
                return std::nullopt;
            }
            bytes.append(miniStream_.constData() + offset, kMiniSector);
            number = miniFat_.at(number);
        }
        bytes.truncate(size);
        return bytes;
    }

    const QByteArray& document_;
    int sectorSize_ = 512;
    quint32 miniCutoff_ = 4096;
    QList<quint32> fat_;
    QByteArray directory_;
    QByteArray miniStream_;
    QList<quint32> miniFat_;
};

} // namespace

std::optional<QByteArray> compoundStream(const QByteArray& document, const QString& name) {
    Reader reader(document);
    if (!reader.load()) {
        return std::nullopt;
    }
    return reader.stream(name);
}

} // namespace dovra::spreadsheet
