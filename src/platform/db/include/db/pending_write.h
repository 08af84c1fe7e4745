#pragma once

#include <db/status.h>

#include <QString>
#include <QVariantList>

namespace dovra::db {

// One write of a logical transaction, kept until the transaction is applied.
struct PendingWrite {
    QString sql;
    QVariantList params;
    // Updates and deletes of one record must touch exactly that record; when they touch none, the
    // row-exists query tells a row deleted by another connection from one changed since it was read.
    bool mustTouchOneRow = false;
    QString rowExistsSql;
    QVariantList rowExistsParams;
    qint32 rowChangedError = errors::kRowChanged;
    // The record set that recorded the write (0 for plain statements), so that cancelling its update
    // can drop a write that failed when the transaction was applied.
    quint64 owner = 0;
    bool failed = false;
};

} // namespace dovra::db
