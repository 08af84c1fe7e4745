#include <db/journal_decision.h>

#include <db/pragma_text.h>
#include <db/sqlite_status.h>

#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <sqlite3.h>
#include <sys/vfs.h>

namespace dovra::db {

namespace {

const QString kRefusal = QStringLiteral(
    "La base de datos está abierta en un modo que los puestos de la red no pueden compartir. Cierre Dovra en "
    "el ordenador que guarda el fichero de la base de datos, entre en Dovra desde este puesto y vuelva "
    "después a abrirlo en aquel ordenador.");

std::mutex probeMutex;
std::function<bool(const QString&)>& networkProbe() {
    static std::function<bool(const QString&)> probe;
    return probe;
}

// FUSE counts as a network file system: desktop mounts of SMB and SFTP shares go through it, and the
// rollback journal is safe on every file system.
bool statfsSaysNetwork(const QString& folder) {
    struct statfs info {};
    if (statfs(QFile::encodeName(folder).constData(), &info) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE
    case 0x01021997UL: // 9P
    case 0x5346414FUL: // AFS
    case 0x73757245UL: // Coda
    case 0x00C36400UL: // Ceph
        return true;
    default:
        return false;
    }
}

bool inWal(sqlite3* db) {
    return pragmaText(db, "PRAGMA journal_mode").compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

bool marked(sqlite3* db) {
    return pragmaText(db, "PRAGMA application_id").toInt() == kReachedOverNetwork;
}

// The answer of a request is read back on its own: a refused request fails, and the mode the file keeps
// is what the connection works with.
void ask(sqlite3* db, const char* request) {
    sqlite3_exec(db, request, nullptr, nullptr, nullptr);
}

Status refusal() {
    return {errors::kLock, kRefusal};
}

Status execute(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Status::success() : statusFromSqlite(db, rc);
}

// Sets the mark under the write lock, once the file is seen in the rollback journal under that lock: a
// workstation of the computer that holds the file cannot turn it to WAL in between.
Status mark(sqlite3* db) {
    if (Status begun = execute(db, "BEGIN IMMEDIATE"); !begun.ok()) {
        return begun;
    }
    const QByteArray setMark = "PRAGMA application_id = " + QByteArray::number(kReachedOverNetwork);
    Status status = inWal(db) ? refusal() : execute(db, setMark.constData());
    if (status.ok()) {
        status = execute(db, "COMMIT");
    }
    if (!status.ok()) {
        ask(db, "ROLLBACK");
    }
    return status;
}

// Over the network: the rollback journal or nothing. The file was first read in exclusive locking mode (see
// readFirst): a file in WAL is held by this connection alone by now and turns back; the locks go with the
// next read once the mode is normal again. A workstation marks the file; a tool leaves the mark as it is.
Status settleOverNetwork(sqlite3* db, bool setMark) {
    ask(db, "PRAGMA journal_mode=DELETE");
    if (inWal(db)) {
        return refusal();
    }
    ask(db, "PRAGMA locking_mode=NORMAL");
    if (Status status = execute(db, "SELECT count(*) FROM sqlite_master"); !status.ok()) {
        return status;
    }
    return !setMark || marked(db) ? Status::success() : mark(db);
}

// On this computer's disk: WAL unless the file is marked. The mark is read again once the file is in WAL,
// for a network workstation that marked it in between. Either journal is safe here, so a file that keeps
// the other mode (another local connection holds it so) is worked with as it is.
void settleLocally(sqlite3* db) {
    if (!marked(db)) {
        ask(db, "PRAGMA journal_mode=WAL");
        if (!marked(db)) {
            return;
        }
    }
    ask(db, "PRAGMA journal_mode=DELETE");
}

// Every connection but one forced to WAL works with a file over the network in the rollback journal.
bool overNetwork(const QString& path, JournalMode mode) {
    switch (mode) {
    case JournalMode::Network:
        return true;
    case JournalMode::Wal:
        return false;
    case JournalMode::Detect:
    case JournalMode::Delete:
        break;
    }
    return onNetworkFileSystem(QFileInfo(path).absolutePath());
}

} // namespace

bool onNetworkFileSystem(const QString& folder) {
    std::function<bool(const QString&)> probe;
    {
        const std::lock_guard lock(probeMutex);
        probe = networkProbe();
    }
    return probe ? probe(folder) : statfsSaysNetwork(folder);
}

void setNetworkFileSystemProbe(std::function<bool(const QString& folder)> probe) {
    const std::lock_guard lock(probeMutex);
    networkProbe() = std::move(probe);
}

Status readFirst(sqlite3* db, const QString& path, JournalMode mode) {
    if (!overNetwork(path, mode)) {
        return Status::success();
    }
    ask(db, "PRAGMA locking_mode=EXCLUSIVE");
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_ROW) {
        return Status::success();
    }
    // Busy beside a write-ahead log: another connection holds the file in WAL (a writer in the rollback
    // journal leaves none).
    if ((rc & 0xFF) == SQLITE_BUSY && QFileInfo::exists(path + QStringLiteral("-wal"))) {
        return refusal();
    }
    return statusFromSqlite(db, rc);
}

Status settleJournal(sqlite3* db, const QString& path, JournalMode mode) {
    if (overNetwork(path, mode)) {
        return settleOverNetwork(db, mode != JournalMode::Delete);
    }
    if (mode == JournalMode::Detect) {
        settleLocally(db);
    } else {
        ask(db, mode == JournalMode::Wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    }
    // A read in the mode the file took: from then on a connection in WAL holds the file so, and a workstation
    // over the network cannot turn it back under it.
    static_cast<void>(marked(db));
    return Status::success();
}

bool isNetworkRefusal(const Status& status) {
    return status.number() == errors::kLock && status.description() == kRefusal;
}

bool reachedOverNetwork(Connection& connection) {
    return marked(connection.handle());
}

Status markReachedOverNetwork(Connection& connection) {
    return mark(connection.handle());
}

} // namespace dovra::db
