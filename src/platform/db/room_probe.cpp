#include <db/room_probe.h>

#include <db/sqlite_status.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dovra::db {

namespace {

// The letters and digits of a unique ending, as mkostemp fills "XXXXXX".
constexpr qsizetype kUniqueLetters = 6;

} // namespace

bool noRoomForFile(const QString& probe) {
    // A file without a name, which goes with its descriptor: nothing is left for a later probe to meet,
    // whatever becomes of this process.
    const QByteArray folder = QFile::encodeName(QFileInfo(probe).absolutePath());
    const int unnamed = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        ::close(unnamed);
        return false;
    }
    if (const int why = errno; why != EOPNOTSUPP && why != EISDIR && why != EINVAL) {
        return isNoRoomError(why);
    }
    // A file system that makes no file without a name (network shares among them): a name of this probe's
    // own, which no earlier probe's leftover can take, removed at once.
    QByteArray path = QFile::encodeName(probe + QStringLiteral("-XXXXXX"));
    const int made = ::mkostemp(path.data(), O_CLOEXEC);
    if (made < 0) {
        return isNoRoomError(errno);
    }
    ::close(made);
    ::unlink(path.constData());
    return false;
}

bool isUniquelyNamed(const QString& name, const QString& prefix) {
    return name.size() == prefix.size() + kUniqueLetters && name.startsWith(prefix) &&
           std::all_of(name.cbegin() + prefix.size(), name.cend(),
                       [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

bool isProbeLeftover(const QString& name, const QString& probe) {
    return name == probe || isUniquelyNamed(name, probe + QLatin1Char('-'));
}

void removeProbeLeftovers(const QString& file) {
    // Beside the file as the engine names it, every link resolved: where its probes were made.
    const QFileInfo resolved(QFileInfo(file).canonicalFilePath());
    if (resolved.fileName().isEmpty()) {
        return;
    }
    const QString probe = probeBeside(resolved.fileName());
    const QFileInfoList entries =
        resolved.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        struct stat info {};
        const QByteArray path = QFile::encodeName(entry.absoluteFilePath());
        // Only what a probe leaves: a plain empty file of its name.
        if (isProbeLeftover(entry.fileName(), probe) && ::lstat(path.constData(), &info) == 0 &&
            S_ISREG(info.st_mode) && info.st_size == 0) {
            ::unlink(path.constData());
        }
    }
}

QString probeBeside(const QString& file) {
    return file + QStringLiteral("-sonda");
}

} // namespace dovra::db
