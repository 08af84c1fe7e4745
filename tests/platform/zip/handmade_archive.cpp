/*
 * Writes zip archives field by field, without compression, from a list of entries. For each entry
 * handmadeArchive appends a local header and the data to the archive and a matching central header
 * to a separate directory, then joins the two and adds the end record. Sizes decides whether an
 * entry needs Zip64 fields, and both headers take their sizes from it, so they tell the same story
 * even when the declared size is false.
 */
#include "handmade_archive.h"

namespace dovra::test {

namespace {

constexpr quint32 kZip64Marker = 0xFFFFFFFF;

quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : data) {
        // The cast matters where char is signed: a byte such as 0xFF would otherwise extend over
        // the upper bits of the checksum.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // Zero minus the lowest bit gives all ones or zero, which applies the polynomial
            // without a branch.
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

// Zip numbers are little-endian, so the signature 0x04034b50 comes out as the bytes 50 4B 03 04.
void put16(QByteArray& out, quint16 value) {
    out.append(char(value & 0xFF)).append(char(value >> 8));
}

void put32(QByteArray& out, quint32 value) {
    put16(out, quint16(value & 0xFFFF));
    put16(out, quint16(value >> 16));
}

void put64(QByteArray& out, quint64 value) {
    put32(out, quint32(value & 0xFFFFFFFF));
    put32(out, quint32(value >> 32));
}

struct Sizes {
    quint64 declared;
    quint64 stored;
    // The marker value itself counts as too large, since a reader would take it as a pointer to
    // the Zip64 field.
    bool zip64() const { return declared >= kZip64Marker || stored >= kZip64Marker; }
    quint32 field(quint64 size) const { return zip64() ? kZip64Marker : quint32(size); }
    QByteArray extra() const {
        QByteArray out;
        // Both sizes go in together, 16 bytes, because field marks both once either is too large.
        if (zip64()) {
            put16(out, 0x0001);
            put16(out, 16);
            put64(out, declared);
            put64(out, stored);
        }
        return out;
    }
};

// The fields that the local and the central header share, from "version needed" to the extra length.
QByteArray commonFields(const HandmadeEntry& entry, const Sizes& sizes) {
    QByteArray out;
    put16(out, sizes.zip64() ? 45 : 20); // version needed
    put16(out, 0);                       // flags
    put16(out, 0);                       // stored
    put16(out, 0);                       // time
    put16(out, 0x21);                    // date: 1980-01-01
    put32(out, crc32(entry.data));
    put32(out, sizes.field(sizes.stored));
    put32(out, sizes.field(sizes.declared));
    put16(out, quint16(entry.name.size()));
    put16(out, quint16(sizes.extra().size()));
    return out;
}

} // namespace

QByteArray handmadeArchive(const QList<HandmadeEntry>& entries) {
    QByteArray archive;
    QByteArray directory;
    for (const HandmadeEntry& entry : entries) {
        const Sizes sizes{entry.declaredSize.value_or(quint64(entry.data.size())),
                          quint64(entry.data.size())};
        // Taken before the local header is appended, because the central header must point at its
        // first byte.
        const auto offset = quint32(archive.size());
        put32(archive, 0x04034b50);
        archive += commonFields(entry, sizes) + entry.name + sizes.extra() + entry.data;

        put32(directory, 0x02014b50);
        put16(directory, entry.unixMode ? 0x031E : 0x001E); // made by: Unix or MS-DOS, version 3.0
        directory += commonFields(entry, sizes);
        put16(directory, 0); // comment length
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        // The upper half of the external attributes holds the Unix mode, file type included, which
        // is how an entry becomes a link or a pipe.
        put32(directory, entry.unixMode.value_or(0) << 16);
        put32(directory, offset);
        directory += entry.name + sizes.extra();
    }
    const auto directoryOffset = quint32(archive.size());
    archive += directory;
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, quint16(entries.size()));
    put16(archive, quint16(entries.size()));
    put32(archive, quint32(directory.size()));
    put32(archive, directoryOffset);
    put16(archive, 0);
    return archive;
}

} // namespace dovra::test
