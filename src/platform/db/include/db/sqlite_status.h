#pragma once

#include <db/status.h>

struct sqlite3;

namespace dovra::db {

// Turns an SQLite result code into the error numbers callers know; busy and locked become the lock error.
Status statusFromSqlite(sqlite3* db, int resultCode);

} // namespace dovra::db
