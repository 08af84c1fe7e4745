#include <db/presence.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dovra::presence {

namespace {

// Paths that this process uses exclusively: connections it opens there are the replacement's own.
QSet<QString>& exclusivePaths() {
    static QSet<QString> paths;
    return paths;
}

// The announcements of this process's own connections that hold a record lock (by descriptor, with the
// file's key), so that a look at who else holds a file can set them aside.
std::mutex announcementsMutex;
QHash<int, QString>& ownAnnouncements() {
    static QHash<int, QString> announcements;
    return announcements;
}

// One spelling per file, whatever path led to it, so that a claim and a connection on the same file meet.
QString pathKey(const QString& database) {
    const QFileInfo file(database);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + QLatin1Char('/') + file.fileName();
}

// Opens the presence file, creating it with the database's own permissions (whatever the umask says, as
// SQLite does for its journals), so that every user who may open the database may announce himself.
int openPresenceFile(const QString& database, int access) {
    const QByteArray path = QFile::encodeName(presenceFile(database));
    struct stat databaseInfo {};
    const mode_t mode = ::stat(QFile::encodeName(database).constData(), &databaseInfo) == 0
                            ? (databaseInfo.st_mode & 0666)
                            : 0644;
    const int descriptor = ::open(path.constData(), access | O_CREAT | O_CLOEXEC, mode);
    struct stat presenceInfo {};
    if (descriptor >= 0 && ::fstat(descriptor, &presenceInfo) == 0 && (presenceInfo.st_mode & 0777) != mode) {
        // Only the owner may change them; for anyone else they stay as they are.
        ::fchmod(descriptor, mode);
    }
    return descriptor;
}

enum class LockResult { Locked, Held, Failed };

bool setRecordLock(int descriptor, short type) {
    struct flock request {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    return ::fcntl(descriptor, F_OFD_SETLK, &request) == 0;
}

// Locks the whole file through this descriptor's own open file description, so that two connections of one
// process count as two holders and closing any other descriptor never drops the lock. File systems
// without such locks get flock(), whose locks belong to the open file description as well.
LockResult lockWholeFile(int descriptor, bool exclusive, bool* recordLock = nullptr) {
    if (setRecordLock(descriptor, exclusive ? F_WRLCK : F_RDLCK)) {
        if (recordLock) {
            *recordLock = true;
        }
        return LockResult::Locked;
    }
    if (errno == EAGAIN || errno == EACCES) {
        return LockResult::Held;
    }
    if (::flock(descriptor, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
        return LockResult::Locked;
    }
    return errno == EWOULDBLOCK ? LockResult::Held : LockResult::Failed;
}

void doNothing(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_null(context);
}

// SQLite destroys a connection's functions when the connection closes: the announcement ends with it.
void endAnnouncement(void* descriptor) {
    {
        const std::lock_guard guard(announcementsMutex);
        ownAnnouncements().remove(*static_cast<int*>(descriptor));
    }
    ::close(*static_cast<int*>(descriptor));
    delete static_cast<int*>(descriptor);
}

// Run by SQLite for every connection the process opens, before anything is read.
int announce(sqlite3* db, char** error, const sqlite3_api_routines*) {
    const char* file = sqlite3_db_filename(db, "main");
    if (!file || !*file) {
        return SQLITE_OK; // a database in memory: nobody else can reach it
    }
    const QString database = QFile::decodeName(file);
    if (exclusivePaths().contains(pathKey(database))) {
        return SQLITE_OK;
    }
    int descriptor = openPresenceFile(database, O_RDWR);
    if (descriptor < 0) {
        descriptor = openPresenceFile(database, O_RDONLY);
    }
    if (descriptor < 0) {
        return SQLITE_OK;
    }
    bool recordLock = false;
    switch (lockWholeFile(descriptor, false, &recordLock)) {
    case LockResult::Locked:
        if (recordLock) {
            const std::lock_guard guard(announcementsMutex);
            ownAnnouncements().insert(descriptor, pathKey(database));
        }
        break;
    case LockResult::Held:
        ::close(descriptor);
        *error = sqlite3_mprintf("%s", "La base de datos se está sustituyendo en este momento.");
        return SQLITE_BUSY;
    case LockResult::Failed:
        ::close(descriptor);
        return SQLITE_OK;
    }
    // The function exists only for its destructor; creating it fails only for want of memory, and then the
    // destructor has already ended the announcement.
    sqlite3_create_function_v2(db, "presencia_dovra", 0, SQLITE_UTF8, new int(descriptor), &doNothing,
                               nullptr, nullptr, &endAnnouncement);
    return SQLITE_OK;
}

} // namespace

void announceConnections() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&announce));
}

QString presenceFile(const QString& database) {
    return database + QStringLiteral("-uso");
}

std::optional<bool> openElsewhere(const QString& database) {
    const QString key = pathKey(database);
    if (exclusivePaths().contains(key)) {
        return std::nullopt;
    }
    const std::lock_guard guard(announcementsMutex);
    QList<int> own = ownAnnouncements().keys(key);
    const bool probeOwnsItsDescriptor = own.isEmpty();
    if (probeOwnsItsDescriptor) {
        const int probe = openPresenceFile(database, O_RDWR);
        if (probe < 0) {
            return std::nullopt;
        }
        own << probe;
    }
    // Every announcement of this process but one lets go; that one, which still keeps any replacement out,
    // then asks for the file alone, which only another process's announcement can refuse. Each step keeps
    // at least a shared lock in place, so nobody can start replacing the file meanwhile.
    const int first = own.takeFirst();
    for (const int descriptor : own) {
        setRecordLock(descriptor, F_UNLCK);
    }
    std::optional<bool> elsewhere;
    if (setRecordLock(first, F_WRLCK)) {
        elsewhere = false;
    } else if (errno == EAGAIN || errno == EACCES) {
        elsewhere = true;
    }
    if (probeOwnsItsDescriptor) {
        ::close(first);
    } else {
        setRecordLock(first, F_RDLCK);
    }
    for (const int descriptor : own) {
        setRecordLock(descriptor, F_RDLCK);
    }
    return elsewhere;
}

ExclusiveUse::ExclusiveUse(const QString& database) : key_(pathKey(database)) {
    if (exclusivePaths().contains(key_)) {
        outcome_ = Outcome::InUse;
        detail_ = QStringLiteral("El fichero de base de datos ya se está sustituyendo.");
        return;
    }
    descriptor_ = openPresenceFile(database, O_RDWR);
    if (descriptor_ < 0) {
        detail_ = QStringLiteral("No se puede crear el fichero de uso \"%1\": %2")
                      .arg(presenceFile(database), qt_error_string(errno));
        return;
    }
    switch (lockWholeFile(descriptor_, true)) {
    case LockResult::Locked:
        outcome_ = Outcome::Granted;
        exclusivePaths().insert(key_);
        return;
    case LockResult::Held:
        outcome_ = Outcome::InUse;
        detail_ = QStringLiteral("El fichero de base de datos \"%1\" está abierto en otro puesto o en otro "
                                 "programa.")
                      .arg(QDir::toNativeSeparators(database));
        break;
    case LockResult::Failed:
        detail_ = QStringLiteral("No se puede bloquear el fichero de uso \"%1\": %2")
                      .arg(presenceFile(database), qt_error_string(errno));
        break;
    }
    ::close(descriptor_);
    descriptor_ = -1;
}

ExclusiveUse::~ExclusiveUse() {
    if (descriptor_ >= 0) {
        exclusivePaths().remove(key_);
        ::close(descriptor_);
    }
}

} // namespace dovra::presence
