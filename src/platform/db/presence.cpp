#include <db/presence.h>

#include <db/sqlite_status.h>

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
// SQLite does for its journals), so that every user who may open the database may announce himself. made
// tells whether this call created it. A file that was there keeps its permissions: the name may be a second
// one of any file, the database itself among them.
int openPresenceFile(const QString& database, int access, bool* made = nullptr) {
    const QByteArray path = QFile::encodeName(presenceFile(database));
    struct stat databaseInfo {};
    const mode_t mode = ::stat(QFile::encodeName(database).constData(), &databaseInfo) == 0
                            ? (databaseInfo.st_mode & 0666)
                            : 0644;
    int descriptor = ::open(path.constData(), access | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    const bool created = descriptor >= 0;
    if (made) {
        *made = created;
    }
    if (!created) {
        return ::open(path.constData(), access | O_CREAT | O_CLOEXEC, mode);
    }
    struct stat presenceInfo {};
    if (::fstat(descriptor, &presenceInfo) == 0 && (presenceInfo.st_mode & 0777) != mode) {
        ::fchmod(descriptor, mode);
    }
    return descriptor;
}

// Whether the presence file's path still names the file a descriptor holds: a connection whose open failed
// removes the file it made (see withdraw), and a lock taken on the removed file would keep nobody out.
bool stillNamed(int descriptor, const QString& database) {
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor, &held) == 0 &&
           ::stat(QFile::encodeName(presenceFile(database)).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// How often a presence file removed under a lock just taken is opened again before the lock is kept as it
// is; each removal needs a failed open of another connection in between.
constexpr int kReopenings = 8;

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

// Opens the presence file (for reading and writing, else for reading) and locks it whole; once locked, a file
// removed meanwhile is let go and the one at the path opened again. Unless the lock was granted the
// descriptor is closed (-1), and error tells why it failed.
struct LockedPresence {
    int descriptor = -1;
    LockResult result = LockResult::Failed;
    bool opened = false;
    int error = 0;
    bool made = false;
    bool recordLock = false;
};

LockedPresence lockPresenceFile(const QString& database, bool exclusive, bool readOnlyToo) {
    LockedPresence locked;
    for (int opening = 0; opening <= kReopenings; ++opening) {
        locked.recordLock = false;
        locked.descriptor = openPresenceFile(database, O_RDWR, &locked.made);
        if (locked.descriptor < 0 && readOnlyToo) {
            locked.descriptor = openPresenceFile(database, O_RDONLY, &locked.made);
        }
        locked.opened = locked.descriptor >= 0;
        if (!locked.opened) {
            locked.error = errno;
            locked.result = LockResult::Failed;
            return locked;
        }
        locked.result = lockWholeFile(locked.descriptor, exclusive, &locked.recordLock);
        locked.error = errno;
        if (locked.result == LockResult::Locked &&
            (opening == kReopenings || stillNamed(locked.descriptor, database))) {
            return locked;
        }
        ::close(locked.descriptor);
        locked.descriptor = -1;
        if (locked.result != LockResult::Locked) {
            return locked;
        }
    }
    return locked;
}

// A connection's announcement: the presence file's descriptor, and whether its open made the file.
struct Announcement {
    sqlite3* db = nullptr;
    int descriptor = -1;
    QString database;
    bool made = false;
    bool withdrawn = false;
};

QHash<sqlite3*, Announcement*>& announcementsByConnection() {
    static QHash<sqlite3*, Announcement*> announcements;
    return announcements;
}

// Removes the presence file a failed open made, while nobody else holds it: the lock taken alone keeps
// others from announcing themselves on it until it is gone, and they then make a new one.
void removeIfAlone(const Announcement& announcement) {
    if (lockWholeFile(announcement.descriptor, true) == LockResult::Locked &&
        stillNamed(announcement.descriptor, announcement.database)) {
        ::unlink(QFile::encodeName(presenceFile(announcement.database)).constData());
    }
}

void doNothing(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_null(context);
}

// SQLite destroys a connection's functions when the connection closes: the announcement ends with it.
void endAnnouncement(void* data) {
    auto* announcement = static_cast<Announcement*>(data);
    {
        const std::lock_guard guard(announcementsMutex);
        ownAnnouncements().remove(announcement->descriptor);
        announcementsByConnection().remove(announcement->db);
    }
    if (announcement->withdrawn && announcement->made) {
        removeIfAlone(*announcement);
    }
    ::close(announcement->descriptor);
    delete announcement;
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
    const LockedPresence locked = lockPresenceFile(database, false, true);
    switch (locked.result) {
    case LockResult::Locked:
        break;
    case LockResult::Held:
        *error = sqlite3_mprintf("%s", "La base de datos se está sustituyendo en este momento.");
        return SQLITE_BUSY;
    case LockResult::Failed:
        if (!locked.opened && db::isNoRoomError(locked.error)) {
            // A connection nobody knows of could have the file replaced under it: it does not open, and the
            // engine tells it as the want of room on the file's disk.
            *error = sqlite3_mprintf("%s", qPrintable(qt_error_string(locked.error)));
            return SQLITE_FULL;
        }
        return SQLITE_OK;
    }
    auto* announcement = new Announcement{db, locked.descriptor, database, locked.made};
    {
        const std::lock_guard guard(announcementsMutex);
        if (locked.recordLock) {
            ownAnnouncements().insert(locked.descriptor, pathKey(database));
        }
        announcementsByConnection().insert(db, announcement);
    }
    // The function exists only for its destructor; creating it fails only for want of memory, and then the
    // destructor has already ended the announcement.
    sqlite3_create_function_v2(db, "presencia_dovra", 0, SQLITE_UTF8, announcement, &doNothing, nullptr,
                               nullptr, &endAnnouncement);
    return SQLITE_OK;
}

} // namespace

void announceConnections() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&announce));
}

void withdraw(sqlite3* db) {
    const std::lock_guard guard(announcementsMutex);
    if (Announcement* announcement = announcementsByConnection().value(db)) {
        announcement->withdrawn = true;
    }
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
        // A shared lock of its own first, so that the file asked about is the one at the path.
        const LockedPresence probe = lockPresenceFile(database, false, false);
        if (probe.result == LockResult::Held) {
            return true;
        }
        if (probe.result == LockResult::Failed || !probe.recordLock) {
            if (probe.descriptor >= 0) {
                ::close(probe.descriptor);
            }
            return std::nullopt;
        }
        own << probe.descriptor;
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
    const LockedPresence locked = lockPresenceFile(database, true, false);
    switch (locked.result) {
    case LockResult::Locked:
        descriptor_ = locked.descriptor;
        outcome_ = Outcome::Granted;
        exclusivePaths().insert(key_);
        return;
    case LockResult::Held:
        outcome_ = Outcome::InUse;
        detail_ = QStringLiteral("El fichero de base de datos \"%1\" está abierto en otro puesto o en otro "
                                 "programa.")
                      .arg(QDir::toNativeSeparators(database));
        return;
    case LockResult::Failed:
        systemError_ = locked.error;
        detail_ = (locked.opened ? QStringLiteral("No se puede bloquear el fichero de uso \"%1\": %2")
                                 : QStringLiteral("No se puede crear el fichero de uso \"%1\": %2"))
                      .arg(presenceFile(database), qt_error_string(locked.error));
        return;
    }
}

void ExclusiveUse::follow(const QString& database) {
    if (descriptor_ >= 0) {
        exclusivePaths().remove(key_);
        key_ = pathKey(database);
        exclusivePaths().insert(key_);
    }
}

ExclusiveUse::~ExclusiveUse() {
    if (descriptor_ >= 0) {
        exclusivePaths().remove(key_);
        ::close(descriptor_);
    }
}

} // namespace dovra::presence
