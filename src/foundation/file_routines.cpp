#include <foundation/ficheros.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace dovra::Ficheros {

namespace {

constexpr int kFileNotFound = 53;
constexpr int kFileAlreadyExists = 58;
constexpr int kPathFileAccessError = 75;
constexpr int kPathNotFound = 76;

// Office programs leave a lock file beside a document they have open: LibreOffice and OpenOffice
// ".~lock.<name>#", Microsoft Office "~$<name>".
bool officeLockFilePresent(const QFileInfo& file) {
    const QDir folder = file.absoluteDir();
    return QFileInfo::exists(
               folder.filePath(QStringLiteral(".~lock.") + file.fileName() + QLatin1Char('#'))) ||
           QFileInfo::exists(folder.filePath(QStringLiteral("~$") + file.fileName()));
}

// Whether another open file description holds a POSIX record lock or a flock() lock on the file.
bool lockedByAnotherHolder(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return true;
    }
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    bool locked = ::fcntl(descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    if (!locked) {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
        if (!locked) {
            ::flock(descriptor, LOCK_UN);
        }
    }
    ::close(descriptor);
    return locked;
}

} // namespace

int RenombrarFichero(const QString& oldPath, const QString& newPath) {
    const QFileInfo source(oldPath);
    if (oldPath.isEmpty() || !source.exists()) {
        return kFileNotFound;
    }
    const QFileInfo destination(newPath);
    if (destination.exists()) {
        return kFileAlreadyExists;
    }
    if (newPath.isEmpty() || !destination.absoluteDir().exists()) {
        return kPathNotFound;
    }
    return QFile::rename(oldPath, newPath) ? 0 : kPathFileAccessError;
}

int TrasladarFichero(const QString& sourcePath, const QString& destinationPath) {
    return RenombrarFichero(sourcePath, destinationPath);
}

// Renaming a file that another program has open succeeds on Linux, so the test of the file being in use
// looks for the locks and lock files that editing programs leave instead.
int FicheroBloqueado(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile()) {
        return -1;
    }
    return officeLockFilePresent(file) || lockedByAnotherHolder(path) ? -1 : 0;
}

bool ExisteFichero(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace dovra::Ficheros
