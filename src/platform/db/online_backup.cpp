#include <db/online_backup.h>

#include <db/busy_wait.h>
#include <db/journal_watch.h>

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
    // Over the network the source may, as any read there, meet a journal that the share's cached look-ups
    // show wrongly; the engine then gives the copy up, and it is begun again within the busy time.
    const bool overNetwork = source.overNetwork();
    BusyWait unopened(source.busyTimeoutMs());
    JournalWatch watch(QString::fromUtf8(sqlite3_db_filename(source.handle(), "main")));
    if (overNetwork) {
        watch.look();
    }
    int rc = SQLITE_OK;
    for (int busy = 0, tries = 0; busy < kBusyRetries;) {
        sqlite3_backup* backup = sqlite3_backup_init(destination.handle(), "main", source.handle(), "main");
        if (!backup) {
            return engineFailure(destination.handle());
        }
        rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            ++busy;
            sqlite3_sleep(kBusyPauseMs);
            continue;
        }
        if ((rc & 0xFF) != SQLITE_CANTOPEN) {
            break;
        }
        if (!overNetwork) {
            return judgedOnThisComputer(QString::fromUtf8(sqlite3_db_filename(source.handle(), "main")),
                                        engineFailure(destination.handle()));
        }
        watch.look();
        if (!unopened.tryAgain(tries++)) {
            return watch.verdict(engineFailure(destination.handle()));
        }
    }
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        return {errors::kLock, QStringLiteral("La base de datos está bloqueada por otra conexión.")};
    }
    return rc == SQLITE_DONE ? Status::success() : engineFailure(destination.handle());
}

} // namespace dovra::db
