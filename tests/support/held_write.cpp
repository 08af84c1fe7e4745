#include <support/held_write.h>

#include <db/connection.h>

#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace dovra::test {

// How long the write goes on once released: the statement that released it meets it however quickly the
// worker ends it, even over a share, where the statement's lock request comes late.
constexpr int kEndsAfterMs = 200;

HeldWrite::HeldWrite(const QString& worker, const QString& path)
    : holder_(worker, {path, QString::number(kEndsAfterMs)}) {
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
    // A pragma that reads the tables' definitions reads them from the connection's memory, not the file.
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
