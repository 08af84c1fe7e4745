#include <foundation/parametros.h>

#include <QFileInfo>
#include <sys/vfs.h>

namespace dovra::Parametros {

namespace {

// File systems whose files other computers reach over the network, where SQLite's write-ahead log
// (which needs shared memory between the processes) cannot work. FUSE counts too: desktop mounts of
// SMB and SFTP shares go through it, and the rollback journal is safe on every file system.
bool isNetworkFileSystem(const QString& folder) {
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

} // namespace

db::JournalMode journalMode() {
    switch (databaseLocation) {
    case DatabaseLocation::LocalDisk:
        return db::JournalMode::Wal;
    case DatabaseLocation::NetworkShare:
        return db::JournalMode::Delete;
    case DatabaseLocation::Detect:
        break;
    }
    const QString folder = QFileInfo(strRutaBD).absolutePath();
    return isNetworkFileSystem(folder) ? db::JournalMode::Delete : db::JournalMode::Wal;
}

} // namespace dovra::Parametros
