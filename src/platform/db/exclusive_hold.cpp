#include <db/exclusive_hold.h>

#include <db/pragma_text.h>

#include <sqlite3.h>

namespace dovra::db {

QString journalModeName(Connection& connection) {
    return pragmaText(connection.handle(), "PRAGMA journal_mode").toLower();
}

Status holdExclusively(Connection& connection) {
    if (sqlite3_exec(connection.handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return {errors::kLock, QString::fromUtf8(sqlite3_errmsg(connection.handle()))};
    }
    return Status::success();
}

void releaseExclusiveHold(Connection& connection) {
    sqlite3_exec(connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace dovra::db
