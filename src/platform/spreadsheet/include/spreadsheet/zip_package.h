#pragma once

#include <spreadsheet/status.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace dovra::spreadsheet {

// Takes the text of a part piece by piece.
using PieceSink = std::function<void(const char* data, qsizetype size)>;
// Gives the whole text of a part to the sink it is handed.
using PartWriter = std::function<void(const PieceSink& sink)>;

// The parts of a workbook's zip container, in the order they were stored. Reading is bounded: a
// container with too many entries, an entry that unpacks past the limit, an encrypted entry or a
// damaged archive is refused with a description.
class ZipPackage {
public:
    struct Entry {
        QString name;
        QByteArray data;
    };

    static constexpr qint64 kMaxEntrySize = 256LL * 1024 * 1024;
    static constexpr qint64 kMaxTotalSize = 768LL * 1024 * 1024;
    static constexpr qint64 kMaxEntries = 10000;

    struct StreamedPart {
        QString name;
        PartWriter writer;
    };

    static Result<ZipPackage> read(const QByteArray& archive);
    // The container of the entries. The `streamed` parts take the place of the entries of their names and
    // follow the others, in their order; each is compressed as it is written, so a large part is never
    // held whole.
    Result<QByteArray> write(const QList<StreamedPart>& streamed = {}) const;

    const Entry* find(const QString& name) const;
    void put(const QString& name, QByteArray data); // replaces an entry of that name or adds one
    void remove(const QString& name);
    const QList<Entry>& entries() const { return entries_; }

private:
    QList<Entry> entries_;
};

} // namespace dovra::spreadsheet
