#include <db/exclusive_hold.h>

#include <sqlite3.h>

namespace dovra::db {

QString journalModeName(Connection& connection) {
    sqlite3_stmt* statement = nullptr;
    QString mode;
    if (sqlite3_prepare_v2(connection.handle(), "PRAGMA journal_mode", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return mode.toLower();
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
