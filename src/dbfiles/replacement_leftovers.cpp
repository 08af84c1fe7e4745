#include <dbfiles/replacement_leftovers.h>

#include <db/room_probe.h>
#include <dbfiles/database_replacement.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace dovra {

namespace {

// A staging folder's name ends in six letters or digits, as QTemporaryDir fills "XXXXXX".
bool isStagingFolderName(const QString& name, const QString& prefix) {
    return db::isUniquelyNamed(name, prefix);
}

// The names of the files a replacement makes in its folder: the new file, the replaced one, its scratch files
// ("tmp-"), and what the engine, the presence lock and the look for room (db::noRoomForFile) make beside
// each.
bool isReplacementFileName(const QString& name, const QString& database) {
    if (name.startsWith(StagedDatabase::scratchPrefix())) {
        return true;
    }
    for (const QString& file : {database, StagedDatabase::previousPrefix() + database}) {
        if (name == file) {
            return true;
        }
        for (const char* beside : {"-journal", "-wal", "-shm", "-uso"}) {
            if (name == file + QLatin1String(beside)) {
                return true;
            }
        }
        if (db::isProbeLeftover(name, db::probeBeside(file))) {
            return true;
        }
    }
    return false;
}

// The folder's entries when each is a plain file a replacement makes there; nothing when anything else is
// there (a subfolder, a link, a file of another name) or the folder cannot be read.
std::optional<QStringList> replacementFiles(const QDir& folder, const QString& database) {
    if (!QFileInfo(folder.path()).isReadable()) {
        return std::nullopt;
    }
    QStringList files;
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || !isReplacementFileName(entry.fileName(), database)) {
            return std::nullopt;
        }
        files << entry.fileName();
    }
    return files;
}

// Whether a replacement's files hold the database it replaced: one that was not put back, its replacement
// failed or cut short. It may be the only good copy: nothing removes its folder.
bool holdsAnEarlierDatabase(const QStringList& files, const QString& database) {
    return files.contains(StagedDatabase::previousPrefix() + database);
}

// What the file system tells of a plain file at path, asked anew of a share rather than taken from what was
// cached of that name (another name's changes reach it late); nothing for anything else, or where the file
// system does not tell all of it.
std::optional<struct statx> plainFile(const QString& path) {
    constexpr unsigned int needed = STATX_TYPE | STATX_INO | STATX_NLINK | STATX_SIZE | STATX_MTIME;
    struct statx file {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC,
                needed, &file) != 0 ||
        (file.stx_mask & needed) != needed || !S_ISREG(file.stx_mode)) {
        return std::nullopt;
    }
    return file;
}

// Reads into buffer until it is full or the file ends: the count read, or -1 where the file fails.
qint64 readBlock(QFile& file, QByteArray& buffer) {
    qint64 filled = 0;
    while (filled < buffer.size()) {
        const qint64 read = file.read(buffer.data() + filled, buffer.size() - filled);
        if (read < 0) {
            return -1;
        }
        if (read == 0) {
            break;
        }
        filled += read;
    }
    return filled;
}

// Whether the two files hold the same bytes, read side by side a block at a time up to the first that
// differs; a file that cannot be read through to its end proves nothing.
bool sameBytes(const QString& first, const QString& second) {
    QFile one(first);
    QFile other(second);
    if (!one.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        !other.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return false;
    }
    constexpr qsizetype blockSize = 1 << 20;
    QByteArray oneBlock(blockSize, Qt::Uninitialized);
    QByteArray otherBlock(blockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = readBlock(one, oneBlock);
        if (read < 0 || readBlock(other, otherBlock) != read ||
            std::memcmp(oneBlock.constData(), otherBlock.constData(), std::size_t(read)) != 0) {
            return false;
        }
        if (read < blockSize) {
            return true;
        }
    }
}

// How far a name is looked at as a second name: by the numbers the file system tells alone, enough to choose
// the names worth comparing, or proved by the bytes too.
enum class Look { Numbers, Proof };

// Whether removing the name first loses nothing: it is proved a second name of the file at second. The
// numbers the file system tells choose the names worth comparing (one device and inode, a count of names of
// at least two on both, one size and time of the last change), but prove nothing: a share may make them all
// up, and give two files of one size, written within one of its ticks, one number. Only the bytes at first
// being the bytes at second prove it.
bool namesOneFile(const QString& first, const QString& second, Look look) {
    const std::optional<struct statx> one = plainFile(first);
    const std::optional<struct statx> other = plainFile(second);
    return one && other && one->stx_dev_major == other->stx_dev_major &&
           one->stx_dev_minor == other->stx_dev_minor && one->stx_ino == other->stx_ino &&
           one->stx_nlink >= 2 && other->stx_nlink >= 2 && one->stx_size == other->stx_size &&
           one->stx_mtime.tv_sec == other->stx_mtime.tv_sec &&
           one->stx_mtime.tv_nsec == other->stx_mtime.tv_nsec &&
           (look == Look::Numbers || sameBytes(first, second));
}

// The replacement's files in folder that are only second names of a file that keeps another: of the
// database beside the folder (the replaced file's kept name while a swap without an exchange is under way,
// the new file's own name once an exchange has put it in place), or of the new file (the kept name it takes
// for an exchange). Removing them removes nothing of any file, where the look is the proof.
QStringList secondNames(const QDir& folder, const QStringList& files, const QString& database, Look look) {
    const QString live = QFileInfo(folder.absolutePath()).absolutePath() + QLatin1Char('/') + database;
    const QString kept = StagedDatabase::previousPrefix() + database;
    QStringList names;
    for (const QString& name : {database, kept}) {
        if (files.contains(name) && namesOneFile(folder.filePath(name), live, look)) {
            names << name;
        }
    }
    if (!names.contains(kept) && files.contains(kept) && files.contains(database) &&
        namesOneFile(folder.filePath(kept), folder.filePath(database), look)) {
        names << kept;
    }
    return names;
}

void removeFiles(const QDir& folder, const QStringList& files, const QString& except) {
    for (const QString& name : files) {
        if (name != except) {
            QFile::remove(folder.filePath(name));
        }
    }
}

// Removes what a replacement cut short left in folder, and the folder once it is empty; nothing at all when
// the folder holds anything a replacement does not make, or a replacement still holds it. emptyGoes: the
// folder is of a form that a replacement leaves empty only when it was cut short (one being made, before
// its presence file is in it, or one being removed, after its presence file has gone).
void removeLeftover(const QDir& folder, const QString& database, bool emptyGoes) {
    const std::optional<QStringList> files = replacementFiles(folder, database);
    // A folder that keeps an earlier database is looked into only where a name may be a second one; the
    // bytes are compared once, under the lock.
    if (!files || (holdsAnEarlierDatabase(*files, database) &&
                   secondNames(folder, *files, database, Look::Numbers).isEmpty())) {
        return;
    }
    const QString presenceName = QFileInfo(presence::presenceFile(database)).fileName();
    if (!files->contains(presenceName)) {
        // A replacement names its staging folder only once its presence file is in it: a staging folder
        // without one is none of this program's (an earlier version's restore may be about to take it),
        // and is left as it is, nothing made there to ask. Anything in a folder of the other forms without
        // its lock was put there by someone else.
        if (emptyGoes && files->isEmpty()) {
            QDir().rmdir(folder.path());
        }
        return;
    }
    // A replacement under way holds its staged file alone for as long as it runs, whatever becomes of the
    // process: the use is granted only once nobody holds it any more.
    std::optional<presence::ExclusiveUse> unused(std::in_place, folder.filePath(database));
    if (unused->granted()) {
        removeStagingFolder(folder.path(), database, unused);
    }
}

} // namespace

int renameFolder(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray destination = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, destination.constData(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (const int why = errno; why != EINVAL && why != ENOSYS && why != EOPNOTSUPP) {
        return why;
    }
    // A file system that cannot refuse the name itself (network shares among them): a folder there that is
    // not empty is never replaced by the rename.
    if (QFileInfo::exists(to)) {
        return EEXIST;
    }
    return ::rename(source.constData(), destination.constData()) == 0 ? 0 : errno;
}

void removeStagingFolder(const QString& folder, const QString& database,
                         std::optional<presence::ExclusiveUse>& use) {
    // Out of the staging form first, while the lock is held: whatever step the removal is cut short at, no
    // staging folder is left without its lock, and what is left any start removes.
    QDir held(folder);
    std::optional<QStringList> files = replacementFiles(held, database);
    if (!files) {
        return;
    }
    // A replacement cut short in its swap: what is only a second name goes first, and a replaced file that
    // keeps its kept name keeps the folder.
    for (const QString& name : secondNames(held, *files, database, Look::Proof)) {
        if (QFile::remove(held.filePath(name))) {
            files->removeOne(name);
        }
    }
    if (holdsAnEarlierDatabase(*files, database)) {
        return;
    }
    const QString name = held.dirName();
    const QString prefix = stagingFolderPrefix(database);
    const QString retired = QFileInfo(folder).absolutePath() + QLatin1Char('/') +
                            retiringFolderPrefix(database) + name.mid(prefix.size());
    bool staging = isStagingFolderName(name, prefix);
    if (staging && renameFolder(folder, retired) == 0) {
        held.setPath(retired);
        staging = false;
    }
    const QString presenceName = QFileInfo(presence::presenceFile(database)).fileName();
    removeFiles(held, *files, presenceName);
    // On a FUSE share a file still open is hidden, not removed, and would keep the folder from going: the
    // lock goes first. Nobody takes the folder up meanwhile, since no replacement ever uses one it did not
    // make.
    use.reset();
    // A share that renames no folder with a file open in it (SMB) renames it now, its presence file still
    // in it: a start that meets it in either form removes it.
    if (staging && renameFolder(held.path(), retired) == 0) {
        held.setPath(retired);
    }
    QFile::remove(held.filePath(presenceName));
    QDir().rmdir(held.path());
}

QString stagingFolderPrefix(const QString& database) {
    return QFileInfo(database).fileName() + QStringLiteral(".sustitucion-");
}

QString retiringFolderPrefix(const QString& database) {
    return QFileInfo(database).fileName() + QStringLiteral(".retirada-");
}

QString makingFolderPrefix(const QString& database) {
    return QFileInfo(database).fileName() + QStringLiteral(".preparacion-");
}

void removeReplacementLeftovers(const QString& database) {
    const QFileInfo file(database);
    const QString staging = stagingFolderPrefix(database);
    const QStringList emptyGoes{retiringFolderPrefix(database), makingFolderPrefix(database)};
    const QFileInfoList entries =
        file.absoluteDir().entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const bool goesEmpty = std::any_of(emptyGoes.cbegin(), emptyGoes.cend(), [&](const QString& prefix) {
            return isStagingFolderName(name, prefix);
        });
        if (goesEmpty || isStagingFolderName(name, staging)) {
            removeLeftover(QDir(entry.absoluteFilePath()), file.fileName(), goesEmpty);
        }
    }
}

} // namespace dovra
