#include <support/held_write.h>

#include <db/connection.h>
#include <db/exclusive_hold.h>

#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace dovra::test {

// How long the write goes on once released: the statement that released it meets it however quickly the
// worker ends it, even over a share, where the statement's lock request comes late.
constexpr int kEndsAfterMs = 200;

namespace {

int64_t firstRowid(sqlite3* handle, const QByteArray& table) {
    sqlite3_stmt* statement = nullptr;
    int64_t rowid = 0;
    if (sqlite3_prepare_v2(handle, "SELECT MIN(rowid) FROM \"" + table + '"', -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        rowid = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return rowid;
}

// Moves the first row of the first table that holds one to another place and back: its pages are written
// into the transaction, its values stay as they were.
bool updateARealRow(sqlite3* handle) {
    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(handle,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                           "ORDER BY name",
                           -1, &tables, nullptr) != SQLITE_OK) {
        return false;
    }
    bool updated = false;
    while (!updated && sqlite3_step(tables) == SQLITE_ROW) {
        const QByteArray table(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
        const int64_t rowid = firstRowid(handle, table);
        if (rowid <= 0) {
            continue;
        }
        updated = true;
        for (const int64_t from : {rowid, -rowid}) {
            const QByteArray sql =
                "UPDATE \"" + table + "\" SET rowid = -rowid WHERE rowid = " + QByteArray::number(from);
            updated = updated &&
                      sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                      sqlite3_changes(handle) == 1;
        }
    }
    sqlite3_finalize(tables);
    return updated;
}

} // namespace

const char* nameOf(WriteKind kind) {
    return kind == WriteKind::Exclusive ? "Exclusive" : "Ordinary";
}

db::Status holdWrite(db::Connection& connection, WriteKind kind) {
    if (kind == WriteKind::Exclusive) {
        return db::holdExclusively(connection);
    }
    if (const db::Status begun = connection.runOnFile("BEGIN IMMEDIATE"); !begun.ok()) {
        return begun;
    }
    if (!updateARealRow(connection.handle())) {
        const db::Status failed(db::errors::kInvalidArgument,
                                QStringLiteral("No row to update: ") +
                                    QString::fromUtf8(sqlite3_errmsg(connection.handle())));
        releaseWrite(connection);
        return failed;
    }
    return db::Status::success();
}

void releaseWrite(db::Connection& connection) {
    db::releaseExclusiveHold(connection);
}

HeldWrite::HeldWrite(const QString& worker, const QString& path, WriteKind kind)
    : holder_(worker, {path, QString::number(kEndsAfterMs), QString::fromLatin1(nameOf(kind))}) {
    held_ = holder_.readLine() == "listo";
}

HeldWrite::~HeldWrite() {
    unwatch();
}

void HeldWrite::releaseAtNextStatement(db::Connection& connection) {
    sqlite3* handle = connection.handle();
    watched_ << handle;
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &HeldWrite::onStatement, this);
}

int HeldWrite::onStatement(unsigned /*kind*/, void* self, void* /*statement*/, void* sql) {
    auto* write = static_cast<HeldWrite*>(self);
    // A pragma (the connection setting itself up, or a question about it) is not one of the statements the
    // write waits for: it does not release it.
    if (!write->released_ && std::strncmp(static_cast<const char*>(sql), "PRAGMA", 6) != 0) {
        write->released_ = true;
        write->holder_.release();
    }
    return 0;
}

bool HeldWrite::ended() {
    unwatch();
    if (!released_) {
        released_ = true;
        holder_.release();
    }
    return holder_.finish().has_value();
}

void HeldWrite::unwatch() {
    for (sqlite3* handle : std::as_const(watched_)) {
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    }
    watched_.clear();
}

} // namespace dovra::test
