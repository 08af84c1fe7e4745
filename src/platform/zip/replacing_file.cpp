#include <zip/replacing_file.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace dovra::zip {

namespace {

Status writeFailure(const QString& path, const QString& why) {
    return {status::kWriteFailed, QStringLiteral("No se pudo escribir el fichero \"%1\": %2").arg(path, why)};
}

} // namespace

Status noRoomIn(const QString& folder) {
    return {status::kWriteFailed,
            QStringLiteral("No hay espacio en \"%1\" para extraer el archivo comprimido.").arg(folder)};
}

ReplacingFile::ReplacingFile(const QString& folder, const QString& name, const QString& temporaryPrefix)
    : finalPath_(QDir(folder).filePath(name)), temporaryPrefix_(temporaryPrefix) {}

ReplacingFile::~ReplacingFile() {
    if (!committed_ && !temporary_.fileName().isEmpty()) {
        temporary_.remove();
    }
}

Status ReplacingFile::open() {
    // A fresh name that nobody can guess, created exclusively (never an existing file or link) with the
    // usual permissions for new files.
    const QString name =
        temporaryPrefix_ +
        QStringLiteral("%1.tmp").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar(u'0'));
    temporary_.setFileName(QFileInfo(finalPath_).dir().filePath(name));
    if (!temporary_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // A disk with no free entry for a new file has no room, however many bytes it has.
        const bool full = errno == ENOSPC || errno == EDQUOT;
        const QString why = temporary_.errorString();
        temporary_.setFileName(QString());
        return full ? noRoomIn(QFileInfo(finalPath_).absolutePath()) : writeFailure(finalPath_, why);
    }
    return {};
}

bool ReplacingFile::write(const char* data, qint64 size) {
    return temporary_.write(data, size) == size;
}

bool ReplacingFile::full() const {
    return temporary_.error() == QFileDevice::ResourceError;
}

Status ReplacingFile::commit() {
    if (!temporary_.flush() || ::fsync(temporary_.handle()) != 0) {
        const bool full =
            temporary_.error() == QFileDevice::ResourceError || errno == ENOSPC || errno == EDQUOT;
        return full ? noRoomIn(QFileInfo(finalPath_).absolutePath())
                    : writeFailure(finalPath_, temporary_.errorString());
    }
    temporary_.close();
    const QFileInfo replaced(finalPath_);
    if (replaced.isFile() && !replaced.isSymLink()) {
        temporary_.setPermissions(replaced.permissions());
    }
    if (std::rename(QFile::encodeName(temporary_.fileName()).constData(),
                    QFile::encodeName(finalPath_).constData()) != 0) {
        if (errno == ENOSPC || errno == EDQUOT) {
            return noRoomIn(QFileInfo(finalPath_).absolutePath());
        }
        return writeFailure(finalPath_, QString::fromLocal8Bit(std::strerror(errno)));
    }
    committed_ = true;
    return {};
}

} // namespace dovra::zip
