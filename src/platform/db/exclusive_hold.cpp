/*
 * Reads the journal mode in lower case, and takes or drops an exclusive transaction on the file,
 * outside the connection's logical transactions.
 */
#include <db/exclusive_hold.h>

#include <db/pragma_text.h>

#include <sqlite3.h>

namespace dovra::db {

Result<QString> journalModeName(Connection& connection) {
    Result<QString> mode = readPragma(connection, QStringLiteral("PRAGMA journal_mode"));
    if (mode.ok()) {
        mode.value() = mode.value().toLower();
    }
    return mode;
}

Status holdExclusively(Connection& connection) {
    const Status held = connection.runOnFile("BEGIN EXCLUSIVE");
    if (isLock(held)) {
        return {errors::kLock, QString::fromUtf8(sqlite3_errmsg(connection.handle()))};
    }
    return held;
}

// The result is ignored, so a call with no transaction open does nothing.
void releaseExclusiveHold(Connection& connection) {
    sqlite3_exec(connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace dovra::db
