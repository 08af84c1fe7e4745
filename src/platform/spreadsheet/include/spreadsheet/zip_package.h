#pragma once

#include <spreadsheet/status.h>

#include <QByteArray>
#include <QList>
#include <QString>

namespace dovra::spreadsheet {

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

    static Result<ZipPackage> read(const QByteArray& archive);
    Result<QByteArray> write() const;

    const Entry* find(const QString& name) const;
    void put(const QString& name, QByteArray data); // replaces an entry of that name or adds one
    void remove(const QString& name);
    const QList<Entry>& entries() const { return entries_; }

private:
    QList<Entry> entries_;
};

} // namespace dovra::spreadsheet
