#pragma once

#include <spreadsheet/status.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace dovra::spreadsheet {

// Takes the text of a part piece by piece.
using PieceSink = std::function<void(const char* data, qsizetype size)>;
// Gives the whole text of a part to the sink it is handed.
using PartWriter = std::function<void(const PieceSink& sink)>;

// The parts of a workbook's zip container, in the order they were stored. Reading is bounded: a
// container with too many entries, an entry that unpacks past the limit, an encrypted entry or a
// damaged archive is refused with a description.
//
// Small entries are unpacked when the container is read. A large one (a big sheet) stays packed in the
// container's bytes until it is read, a piece at a time, so its whole text is never held.
class ZipPackage {
public:
    struct Entry {
        QString name;
        QByteArray data;         // unpacked; empty while the entry is packed
        qint64 packedIndex = -1; // the entry's place in the archive while it is packed
    };

    // Reads one entry a piece at a time.
    class EntryReader {
    public:
        virtual ~EntryReader() = default;
        // Appends up to `size` more bytes to `out`: how many, 0 at the end. A damaged entry, or one that
        // unpacks past the limit, is a failure.
        virtual Result<qsizetype> read(QByteArray& out, qsizetype size) = 0;
    };

    struct StreamedPart {
        QString name;
        PartWriter writer;
    };

    static constexpr qint64 kMaxEntrySize = 256LL * 1024 * 1024;
    static constexpr qint64 kMaxTotalSize = 768LL * 1024 * 1024;
    static constexpr qint64 kMaxEntries = 10000;
    static constexpr qint64 kUnpackedAtOnce = 1024 * 1024;

    static Result<ZipPackage> read(const QByteArray& archive);
    // The container of the entries. The `streamed` parts take the place of the entries of their names and
    // follow the others, in their order; each is compressed as it is written, so a large part is never
    // held whole.
    Result<QByteArray> write(const QList<StreamedPart>& streamed = {}) const;
    // The same container handed to `device` as it is made, so the archive is never held whole either.
    Status write(QIODevice& device, const QList<StreamedPart>& streamed = {}) const;

    const Entry* find(const QString& name) const;
    Result<QByteArray> contents(const Entry& entry) const;
    Result<std::unique_ptr<EntryReader>> open(const Entry& entry) const;
    void put(const QString& name, QByteArray data); // replaces an entry of that name or adds one
    void remove(const QString& name);
    // Lets go of the container as read once no entry is left packed in it.
    void releaseArchive();
    const QList<Entry>& entries() const { return entries_; }

private:
    QByteArray archive_; // the container as read, while entries stay packed in it
    QList<Entry> entries_;
};

} // namespace dovra::spreadsheet
