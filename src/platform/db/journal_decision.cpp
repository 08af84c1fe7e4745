#include <db/journal_decision.h>

#include <db/mount_table.h>
#include <db/pragma_text.h>
#include <db/sqlite_status.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <sys/vfs.h>

namespace dovra::db {

namespace {

const QString kRefusal = QStringLiteral(
    "La base de datos está abierta en un modo que los puestos de la red no pueden compartir. Cierre Dovra en "
    "el ordenador que guarda el fichero de la base de datos, entre en Dovra desde este puesto y vuelva "
    "después a abrirlo en aquel ordenador.");

// Told with the program behind the mount between the two parts.
const QString kShareWithoutLocksBefore =
    QStringLiteral("El fichero de la base de datos está en una carpeta montada con ");
const QString kShareWithoutLocksAfter = QStringLiteral(
    ", que no hace llegar a los demás ordenadores los bloqueos que cada uno pone en el fichero: los puestos "
    "que lo usaran a la vez dañarían la base de datos, y Dovra no la abre ahí. Conecte este ordenador a la "
    "carpeta compartida por SMB/CIFS, o por NFS con bloqueos, y elija el fichero desde esa conexión.");

std::mutex probeMutex;
std::function<std::optional<quint64>(const QString&)>& fileSystemProbe() {
    static std::function<std::optional<quint64>(const QString&)> probe;
    return probe;
}

std::optional<quint64> statfsType(const QString& path) {
    struct statfs info {};
    if (statfs(QFile::encodeName(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    return static_cast<quint64>(static_cast<unsigned long>(info.f_type));
}

// The file systems of a computer's own disks and memory. Every other one is taken for a network file
// system: the remote ones (NFS, SMB/CIFS, 9P, AFS, Coda, Ceph, vboxsf and the other virtual machines' shared
// folders, Lustre, GPFS, BeeGFS, OrangeFS...), the cluster ones on a shared disk (GFS2, OCFS2), FUSE
// (desktop mounts of SMB and SFTP shares go through it) and whatever this list does not know. Taking a local
// disk for a share costs speed; the other way round costs saved rows.
bool onLocalDisk(quint64 type) {
    switch (type) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // XFS
    case 0x9123683E: // Btrfs
    case 0x2FC12FC1: // ZFS
    case 0xF2F52010: // F2FS
    case 0xCA451A4E: // bcachefs
    case 0x3153464A: // JFS
    case 0x52654973: // ReiserFS
    case 0x3434:     // NILFS
    case 0x01021994: // tmpfs
    case 0x858458F6: // ramfs
    case 0x794C7630: // overlayfs
    case 0x4D44:     // FAT
    case 0x2011BAB0: // exFAT
    case 0x5346544E: // NTFS (the kernel's)
    case 0x4244:     // HFS
    case 0x482B:     // HFS+
    case 0xE0F5E1E2: // EROFS
    case 0x73717368: // SquashFS
    case 0x9660:     // ISO 9660
    case 0x15013346: // UDF
        return true;
    default:
        return false;
    }
}

// The file the engine opens, with every symbolic link on the way resolved; for a file not made yet, the
// folder it will be made in: the deepest of its folders that exists, resolved, followed by those still to be
// made. A path not given (settings without one) is the working folder, where a relative one lies.
QString fileTheEngineOpens(const QString& path) {
    if (path.isEmpty()) {
        return QDir::current().canonicalPath();
    }
    if (const QString file = QFileInfo(path).canonicalFilePath(); !file.isEmpty()) {
        return file;
    }
    QString target = QFileInfo(path).absoluteFilePath();
    for (int links = 0; links < 40 && QFileInfo(target).isSymLink(); ++links) {
        target = QFileInfo(target).symLinkTarget();
    }
    QStringList missing;
    for (QFileInfo folder(QFileInfo(target).absolutePath()); !folder.isRoot();
         folder.setFile(folder.absolutePath())) {
        if (const QString existing = folder.canonicalFilePath(); !existing.isEmpty()) {
            missing.prepend(existing);
            return missing.join(QLatin1Char('/'));
        }
        missing.prepend(folder.fileName());
    }
    return QFileInfo(target).absolutePath();
}

bool inWal(sqlite3* db) {
    return pragmaText(db, "PRAGMA journal_mode").compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

// Whether the header's application field, as the pragma answers it, is the mark.
bool isMark(const QString& applicationId) {
    return applicationId.toInt() == kReachedOverNetwork;
}

bool marked(sqlite3* db) {
    return isMark(pragmaText(db, "PRAGMA application_id"));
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

} // namespace

bool onNetworkFileSystem(const QString& path) {
    std::function<std::optional<quint64>(const QString&)> probe;
    {
        const std::lock_guard lock(probeMutex);
        probe = fileSystemProbe();
    }
    const std::optional<quint64> type = probe ? probe(path) : statfsType(path);
    return !type || !onLocalDisk(*type);
}

void setFileSystemProbe(std::function<std::optional<quint64>(const QString& path)> probe) {
    const std::lock_guard lock(probeMutex);
    fileSystemProbe() = std::move(probe);
}

bool worksOverNetwork(const QString& path, JournalMode mode) {
    return mode == JournalMode::Network || onNetworkFileSystem(fileTheEngineOpens(path));
}

Status refuseShareWithoutLocks(const QString& path) {
    const QString type = mountTypeOf(fileTheEngineOpens(path), mountTable());
    if (!keepsLocksToItself(type)) {
        return Status::success();
    }
    return {errors::kUnspecified,
            kShareWithoutLocksBefore + type.section(QLatin1Char('.'), 1) + kShareWithoutLocksAfter};
}

Status readFirst(sqlite3* db, const QString& path, bool overNetwork) {
    if (!overNetwork) {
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
    if ((rc & 0xFF) == SQLITE_BUSY && QFileInfo::exists(fileTheEngineOpens(path) + QStringLiteral("-wal"))) {
        return refusal();
    }
    return statusFromSqlite(db, rc);
}

Status settleJournal(sqlite3* db, bool overNetwork, JournalMode mode, bool withoutWriting) {
    if (overNetwork) {
        return settleOverNetwork(db, mode != JournalMode::Delete && !withoutWriting);
    }
    if (mode == JournalMode::Detect && !withoutWriting) {
        settleLocally(db);
    } else {
        ask(db, "PRAGMA journal_mode=DELETE");
    }
    // A read in the mode the file took: from then on a connection in WAL holds the file so, and a workstation
    // over the network cannot turn it back under it.
    static_cast<void>(marked(db));
    return Status::success();
}

bool isNetworkRefusal(const Status& status) {
    const QString& text = status.description();
    return (status.number() == errors::kLock && text == kRefusal) ||
           (status.number() == errors::kUnspecified && text.startsWith(kShareWithoutLocksBefore) &&
            text.endsWith(kShareWithoutLocksAfter));
}

Result<bool> reachedOverNetwork(Connection& connection) {
    const Result<QString> mark = readPragma(connection, QStringLiteral("PRAGMA application_id"));
    if (!mark.ok()) {
        return mark.status();
    }
    return isMark(mark.value());
}

Status markReachedOverNetwork(Connection& connection) {
    return mark(connection.handle());
}

} // namespace dovra::db
