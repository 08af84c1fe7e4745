#pragma once

#include <db/connection.h>

#include <QString>

namespace dovra::db {

// The engine's own view of who else uses a file, for the rare operations on the whole file. These work on
// the engine's transaction directly, outside the connection's logical transactions, so a connection used
// for them is used for nothing else meanwhile.

// The journal mode the file is in as the engine names it, in lower case ("delete", "wal"...), read as any
// read is (db/pragma_text.h); the database error when it cannot be read.
Result<QString> journalModeName(Connection& connection);

// Takes the exclusive lock on the file (BEGIN EXCLUSIVE): refused with the engine's text (a lock error)
// while another connection is in the middle of a write or reads in the rollback-journal mode. Over the
// network a journal that cannot be opened is waited for as at a read; what still fails is the database
// error it is.
Status holdExclusively(Connection& connection);
// Lets go of the lock holdExclusively took; nothing was written under it.
void releaseExclusiveHold(Connection& connection);

} // namespace dovra::db
