#include <zip/replacing_file.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace dovra::zip {

namespace {

Status writeFailure(const QString& path, const QString& why) {
    return {status::kWriteFailed, QStringLiteral("No se pudo escribir el fichero \"%1\": %2").arg(path, why)};
}

// A disk with no free bytes or entries for a new file, or a quota spent.
bool lacksRoom(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT;
}

} // namespace

Status noRoomIn(const QString& folder) {
    return {status::kWriteFailed,
            QStringLiteral("No hay espacio en \"%1\" para extraer el archivo comprimido.").arg(folder)};
}

ReplacingFile::ReplacingFile(const QString& folder, const QString& name, const QString& temporaryPrefix)
    : finalPath_(QDir(folder).filePath(name)), temporaryPrefix_(temporaryPrefix) {}

ReplacingFile::~ReplacingFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
    if (!committed_ && !temporaryPath_.isEmpty()) {
        QFile::remove(temporaryPath_);
    }
}

Status ReplacingFile::failure() const {
    return lacksRoom(error_) ? noRoomIn(QFileInfo(finalPath_).absolutePath())
                             : writeFailure(finalPath_, qt_error_string(error_));
}

Status ReplacingFile::open() {
    // A fresh name that nobody can guess, created exclusively (never an existing file or link) with the
    // usual permissions for new files.
    const QString name =
        temporaryPrefix_ +
        QStringLiteral("%1.tmp").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar(u'0'));
    const QString path = QFileInfo(finalPath_).dir().filePath(name);
    descriptor_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor_ < 0) {
        // A disk with no free entry for a new file has no room, however many bytes it has.
        error_ = errno;
        return failure();
    }
    temporaryPath_ = path;
    return {};
}

int writeAll(int descriptor, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size_t(size));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that takes nothing on a file has met the end of the disk's room.
            return written < 0 ? errno : ENOSPC;
        }
        data += written;
        size -= written;
    }
    return 0;
}

bool ReplacingFile::write(const char* data, qint64 size) {
    error_ = writeAll(descriptor_, data, size);
    return error_ == 0;
}

bool ReplacingFile::full() const {
    return lacksRoom(error_);
}

Status ReplacingFile::commit() {
    // A network file system may tell the want of room only as the file is synced or closed.
    if (::fsync(descriptor_) != 0) {
        error_ = errno;
        return failure();
    }
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) {
        error_ = errno;
        return failure();
    }
    const QFileInfo replaced(finalPath_);
    if (replaced.isFile() && !replaced.isSymLink()) {
        QFile::setPermissions(temporaryPath_, replaced.permissions());
    }
    if (std::rename(QFile::encodeName(temporaryPath_).constData(),
                    QFile::encodeName(finalPath_).constData()) != 0) {
        error_ = errno;
        return failure();
    }
    committed_ = true;
    return {};
}

} // namespace dovra::zip
