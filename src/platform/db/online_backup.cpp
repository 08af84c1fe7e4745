#include <db/online_backup.h>

#include <sqlite3.h>

namespace dovra::db {

namespace {

// How long a copy waits, in all, for writers of other workstations to let it read.
constexpr int kBusyRetries = 50;
constexpr int kBusyPauseMs = 100;

Status engineFailure(sqlite3* db) {
    return {errors::kUnspecified, QStringLiteral("No se ha podido copiar la base de datos: %1.")
                                      .arg(QString::fromUtf8(sqlite3_errmsg(db)))};
}

} // namespace

Status copyDatabase(Connection& source, Connection& destination) {
    sqlite3_backup* backup = sqlite3_backup_init(destination.handle(), "main", source.handle(), "main");
    if (!backup) {
        return engineFailure(destination.handle());
    }
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < kBusyRetries; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
            break;
        }
        sqlite3_sleep(kBusyPauseMs);
    }
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        return {errors::kLock, QStringLiteral("La base de datos está bloqueada por otra conexión.")};
    }
    return rc == SQLITE_DONE ? Status::success() : engineFailure(destination.handle());
}

} // namespace dovra::db
