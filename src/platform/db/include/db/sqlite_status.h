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
// Whether the disk has no room for a new file in the folder of probe (no free entry for one, or the user's
// quota spent): makes one there and lets it go at once. The file has no name, so that nothing is left behind
// whatever becomes of the process; where the file system makes none (network shares among them), it is
// named probe followed by "-" and a unique ending, and removed at once: a file another probe left never
// answers for the room.
bool noRoomForFile(const QString& probe);
// The probe noRoomForFile is given beside a database file: its name followed by "-sonda".
QString probeBeside(const QString& file);
// Whether name is one a probe may have left in its folder, killed between the making of its file and the
// removal: probe's own name (as earlier versions made it), or it followed by "-" and a unique ending.
bool isProbeLeftover(const QString& name, const QString& probe);
// Removes what probes beside file (probeBeside) left there: only plain empty files of such names.
void removeProbeLeftovers(const QString& file);
// Whether name is prefix followed by a unique ending: six letters or digits.
bool isUniquelyNamed(const QString& name, const QString& prefix);

// Whether a status is the engine's failure to open a file (SQLITE_CANTOPEN): the database file or, over a
// network share, a journal the share's cached look-ups showed wrongly.
bool cannotOpenFile(const Status& status);

} // namespace dovra::db
