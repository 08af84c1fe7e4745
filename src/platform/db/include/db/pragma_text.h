#pragma once

#include <db/status.h>

#include <QString>

struct sqlite3;

namespace dovra::db {

class Connection;

// The first value a pragma answers on the handle, as text; empty when it answers nothing or fails. For the
// steps of an open, before the connection waits for anything.
QString pragmaText(sqlite3* db, const char* pragma);

// The first value a pragma answers on an open connection, as text (empty when it answers nothing), read as
// any read is: over the network a journal that cannot be opened is waited for within the busy time. The
// database error once that has failed.
Result<QString> readPragma(Connection& connection, const QString& pragma);

} // namespace dovra::db
