#pragma once

#include <db/status.h>

#include <QString>

struct sqlite3;

namespace dovra::db {

// Turns an SQLite result code into the error numbers callers know; busy and locked become the lock error.
Status statusFromSqlite(sqlite3* db, int resultCode);

// Whether a status, or a failure that tells it within its own text, is a write the disk had no room for.
bool isNoRoom(const Status& status);
// The failure of a write, or of a file's making, that the disk had no room for: "No queda espacio en el disco
// que guarda el fichero (detail)."
Status noRoom(const QString& detail);
// That sentence where a failure's text holds it; empty otherwise.
QString noRoomSentence(const Status& status);
// Whether a system error number is a want of room: of bytes or of entries for files (ENOSPC), or of the
// user's quota (EDQUOT).
bool isNoRoomError(int systemError);
// Whether a status is the engine's failure to open a file (SQLITE_CANTOPEN): the database file or, over a
// network share, a journal the share's cached look-ups showed wrongly.
bool cannotOpenFile(const Status& status);

} // namespace dovra::db
