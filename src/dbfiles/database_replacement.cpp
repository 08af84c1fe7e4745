#include <dbfiles/database_replacement.h>

#include <db/exclusive_hold.h>
#include <db/fresh_copy.h>
#include <db/journal_decision.h>
#include <db/presence.h>
#include <db/room_probe.h>
#include <db/sqlite_status.h>
#include <dbfiles/database_proof.h>
#include <dbfiles/replacement_leftovers.h>
#include <dovra/build_config.h>
#include <foundation/program.h>
#include <zip/replacing_file.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dovra {

namespace {

// SQLite's files beside a database: an old one's must never meet a new database, which would take their
// pages for its own.
const QStringList kJournalSuffixes{QStringLiteral("-wal"), QStringLiteral("-shm"),
                                   QStringLiteral("-journal")};

ErrorInfo failure(qint32 number, const QString& description) {
    return {number, description, program::name()};
}

ErrorInfo failure(const QString& description) {
    return failure(db::errors::kUnspecified, description);
}

// A failure beside target, led by the want of room where the system's error number tells one.
ErrorInfo failureBeside(const QString& target, int systemError, const QString& description) {
    if (db::isNoRoomError(systemError)) {
        return failure(db::noRoom(QDir::toNativeSeparators(target)).description() + QLatin1Char(' ') +
                       description);
    }
    return failure(description);
}

// A folder's name of prefix and a unique ending, as a message shows it.
QString uniqueName(const QString& prefix) {
    return QDir::toNativeSeparators(prefix + QStringLiteral("XXXXXX"));
}

// A folder named prefix and a unique ending that could not be made beside target.
ErrorInfo cannotMakeFolder(const QString& target, const QString& prefix, int systemError) {
    return failureBeside(target, systemError,
                         QStringLiteral("No se puede crear la carpeta \"%1\": %2")
                             .arg(uniqueName(prefix), qt_error_string(systemError)));
}

// A folder beside target that could not be renamed to prefix and a unique ending.
ErrorInfo cannotRenameFolder(const QString& target, const QString& folder, const QString& prefix,
                             int systemError) {
    return failureBeside(
        target, systemError,
        QStringLiteral("No se puede cambiar el nombre de la carpeta \"%1\" a \"%2\": %3")
            .arg(QDir::toNativeSeparators(folder), uniqueName(prefix), qt_error_string(systemError)));
}

QString systemError() {
    return qt_error_string(errno);
}

// Six letters or digits that nobody can guess: the unique ending of a folder's name.
QString uniqueEnding() {
    static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString ending;
    for (int i = 0; i < 6; ++i) {
        ending += QLatin1Char(kCharacters[QRandomGenerator::system()->bounded(int(sizeof kCharacters) - 1)]);
    }
    return ending;
}

// Makes a new folder, readable by its owner alone, named prefix and a unique ending. Answers 0, or the
// system's error number of the making that failed.
int makeUniqueFolder(const QString& prefix, QString& made) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = prefix + uniqueEnding();
        if (::mkdir(QFile::encodeName(name).constData(), 0700) == 0) {
            made = name;
            return 0;
        }
        if (const int why = errno; why != EEXIST) {
            return why;
        }
    }
    return EEXIST;
}

// Renames folder to prefix and a unique ending, never over another folder. Answers 0, or the system's error
// number of the rename that failed.
int renameToUniqueName(const QString& folder, const QString& prefix, QString& named) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = prefix + uniqueEnding();
        const int why = renameFolder(folder, name);
        if (why == 0) {
            named = name;
        }
        if (why != EEXIST) {
            return why;
        }
    }
    return EEXIST;
}

// Gives folder, whose file named file use holds, a name of prefix and a unique ending, its lock held
// throughout where the file system lets it. Answers 0, or the system's error number of the rename that
// failed; use is then the lock taken on the file in the folder as it is named, which may be refused.
int nameHeldFolder(QString& folder, const QString& prefix, const QString& file,
                   std::optional<presence::ExclusiveUse>& use) {
    QString named;
    int why = renameToUniqueName(folder, prefix, named);
    if (why == 0) {
        use->follow(QDir(named).filePath(file));
    } else if (why != EEXIST) {
        // A share that renames no folder with a file open in it (SMB): the lock lets go for the rename and
        // is taken again under the new name. A process killed in between leaves the presence file under
        // nobody's lock, which a start takes and removes with its folder.
        use.reset();
        why = renameToUniqueName(folder, prefix, named);
        use.emplace(QDir(why == 0 ? named : folder).filePath(file));
    }
    if (why == 0) {
        folder = named;
    }
    return why;
}

bool renamePath(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A second name for the file, the first one kept.
bool linkPath(const QString& from, const QString& to) {
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Swaps two paths in one step where the file system can; false with errno EINVAL where it cannot.
bool exchangePaths(const QString& first, const QString& second) {
    return ::renameat2(AT_FDCWD, QFile::encodeName(first).constData(), AT_FDCWD,
                       QFile::encodeName(second).constData(), RENAME_EXCHANGE) == 0;
}

bool moveJournalFiles(const QString& fromDatabase, const QString& toDatabase) {
    for (const QString& suffix : kJournalSuffixes) {
        if (QFileInfo::exists(fromDatabase + suffix) &&
            !renamePath(fromDatabase + suffix, toDatabase + suffix)) {
            return false;
        }
    }
    return true;
}

// The file copied whole into a new file beside target, which takes the permissions that new files of this
// user take; a want of room there is told as the want of room beside target.
ErrorInfo copyNewFile(const QString& source, const QString& destination, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return failure(QStringLiteral("No se puede leer \"%1\": %2").arg(source, in.errorString()));
    }
    const int out =
        ::open(QFile::encodeName(destination).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        const int why = errno;
        return failureBeside(
            target, why,
            QStringLiteral("No se puede crear \"%1\": %2").arg(destination, qt_error_string(why)));
    }
    int why = 0;
    while (why == 0 && !in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() && in.error() != QFileDevice::NoError) {
            ::close(out);
            return failure(QStringLiteral("No se puede leer \"%1\": %2").arg(source, in.errorString()));
        }
        why = zip::writeAll(out, block.constData(), block.size());
    }
    // A network file system may tell the want of room only as the file is synced or closed.
    if (why == 0 && ::fsync(out) != 0) {
        why = errno;
    }
    if (::close(out) != 0 && why == 0) {
        why = errno;
    }
    if (why != 0) {
        return failureBeside(
            target, why,
            QStringLiteral("No se puede escribir \"%1\": %2").arg(destination, qt_error_string(why)));
    }
    return {};
}

// The copy of a template, encrypted with the built-in password, written anew into file under password and a
// salt of the new file's own. The engine reads a copy of the template in the staging folder: the
// template's own folder need not be writable, and no connection of this program ever holds the template.
ErrorInfo exportTemplate(const QString& copy, const QString& file, const db::PasswordSource& password) {
    db::ConnectionOptions source;
    source.path = copy;
    source.password = build::kDefaultDatabasePassword;
    return db::writeFreshCopy(source, file, password);
}

// The mark of a file once reached over the network, set on the new file that takes its place: a restored or
// re-initialised shared database keeps to the rollback journal.
ErrorInfo markReachedOverNetwork(const QString& file, const db::PasswordSource& password) {
    db::Connection connection;
    db::ConnectionOptions options;
    options.path = file;
    options.password = password;
    options.journalMode = db::JournalMode::Delete;
    db::Status status = connection.open(options);
    if (status.ok()) {
        status = db::markReachedOverNetwork(connection);
    }
    return status;
}

// The database about to be replaced, held through SQLite so that nobody can be using it: another program
// (not announced through the presence file) keeping it open in write-ahead-log mode stops the switch to the
// rollback journal, and one in the middle of a write stops the exclusive lock. A file that is no database of
// this program has nobody to ask.
class OldDatabaseHold {
public:
    ~OldDatabaseHold() { release(); }

    // The reason the database is in use (kInUse), the database error that kept it from being asked, or
    // no error once it is held (or there is nobody to ask).
    ErrorInfo take(const QString& path, const db::PasswordSource& password) {
        db::ConnectionOptions options;
        options.path = path;
        options.password = password;
        options.journalMode = db::JournalMode::Delete;
        const db::Status opened = connection_.open(options);
        if (!opened.ok()) {
            return db::isLock(opened) ? inUse(opened.description()) : ErrorInfo{};
        }
        const db::Result<QString> mode = db::journalModeName(connection_);
        if (!mode.ok()) {
            return failure(mode.status().number(), mode.status().description());
        }
        if (mode.value() != QLatin1String("delete")) {
            return inUse(QStringLiteral("Otro programa tiene abierta la base de datos."));
        }
        const db::Result<bool> marked = db::reachedOverNetwork(connection_);
        if (!marked.ok()) {
            return failure(marked.status().number(), marked.status().description());
        }
        reachedOverNetwork_ = marked.value();
        if (const db::Status held = db::holdExclusively(connection_); !held.ok()) {
            return db::isLock(held) ? inUse(held.description()) : failure(held.number(), held.description());
        }
        holding_ = true;
        return {};
    }

    // Closing reaches the file only through the descriptor it opened, whatever its path names by then: in
    // the rollback-journal mode nothing is written or deleted by name when nothing was written.
    void release() {
        if (holding_) {
            db::releaseExclusiveHold(connection_);
            holding_ = false;
        }
        connection_.close();
    }

    // Whether the held file bears the mark of a file reached over the network.
    bool reachedOverNetwork() const { return reachedOverNetwork_; }

private:
    static ErrorInfo inUse(const QString& why) { return failure(db::errors::kInUse, why); }

    db::Connection connection_;
    bool holding_ = false;
    bool reachedOverNetwork_ = false;
};

// The replaced file, once the new one has proved sound in its place, and then its journal files.
void removeEarlier(const StagedDatabase& staged) {
    QFile::remove(staged.previous());
    for (const QString& suffix : kJournalSuffixes) {
        QFile::remove(staged.previous() + suffix);
    }
}

// The replaced file, journal files included, back in its place over the new one.
bool putBack(const StagedDatabase& staged) {
    return renamePath(staged.previous(), staged.target()) &&
           moveJournalFiles(staged.previous(), staged.target());
}

// Swaps the staged file and the target in one step where the file system can, the replaced file under its
// kept name at once: the new file takes that name before the exchange, so that whatever step a replacement
// is cut short at, the replaced file never lies in the staging folder under the new one's name, which a
// start removes. A second name where the file system gives one, its own kept, which a start tells from a
// replaced file as the very file of the new one; a rename where it does not. false with errno where the swap
// failed, the new file under its own name again.
bool exchangeIn(const StagedDatabase& staged) {
    const bool named = linkPath(staged.file(), staged.previous());
    if (!named && !renamePath(staged.file(), staged.previous())) {
        return false;
    }
    if (exchangePaths(staged.previous(), staged.target())) {
        // The new file's own name in the folder is only a second name of the database now.
        if (named) {
            QFile::remove(staged.file());
        }
        return true;
    }
    const int why = errno;
    if (named) {
        QFile::remove(staged.previous());
    } else {
        renamePath(staged.previous(), staged.file());
    }
    errno = why;
    return false;
}

// Moves the target aside to staged.previous() and the staged file into its place.
ErrorInfo swapIn(const StagedDatabase& staged) {
    const QString& target = staged.target();
    if (!QFileInfo::exists(target)) {
        return renamePath(staged.file(), target)
                   ? ErrorInfo{}
                   : failure(
                         QStringLiteral("No se puede situar la nueva base de datos: %1").arg(systemError()));
    }
    if (!moveJournalFiles(target, staged.previous())) {
        const ErrorInfo moved =
            failure(QStringLiteral("No se pueden apartar los ficheros de diario de la base de "
                                   "datos: %1")
                        .arg(systemError()));
        moveJournalFiles(staged.previous(), target);
        return moved;
    }
    if (exchangeIn(staged)) {
        return {};
    }
    const int why = errno;
    if (why != EINVAL && why != ENOSYS && why != EOPNOTSUPP) {
        const ErrorInfo swapped =
            failure(QStringLiteral("No se puede sustituir la base de datos: %1").arg(qt_error_string(why)));
        moveJournalFiles(staged.previous(), target);
        return swapped;
    }
    // File systems without an exchange (network shares among them): the replaced file kept under a second
    // name first (only a name, which a start removes should the replacement be cut short there), then the
    // new one renamed over it, so the database's path names a whole file throughout.
    // Where links fail too, two renames; nobody can open the database in between, since the presence lock
    // keeps every workstation out.
    const bool linked = linkPath(target, staged.previous());
    if (linked || renamePath(target, staged.previous())) {
        if (renamePath(staged.file(), target)) {
            return {};
        }
        const ErrorInfo placed =
            failure(QStringLiteral("No se puede situar la nueva base de datos: %1").arg(systemError()));
        if (linked) {
            QFile::remove(staged.previous());
            moveJournalFiles(staged.previous(), target);
        } else {
            putBack(staged);
        }
        return placed;
    }
    const ErrorInfo swapped =
        failure(QStringLiteral("No se puede sustituir la base de datos: %1").arg(systemError()));
    moveJournalFiles(staged.previous(), target);
    return swapped;
}

} // namespace

StagedDatabase::StagedDatabase(const QString& target) : target_(QFileInfo(target).absoluteFilePath()) {
    // Not even the folder is made on a share the database cannot be used on.
    if (const db::Status refused = db::refuseShareWithoutLocks(target_); !refused.ok()) {
        failure_ = refused;
        return;
    }
    // Made under a name of its own, and named as a staging folder only once its presence file is in it and
    // held: no start meets a staging folder of this program without its lock, and a start removes what a
    // making cut short leaves under the other name.
    const QString beside = QFileInfo(target_).absolutePath() + QLatin1Char('/');
    const QString making = beside + makingFolderPrefix(target_);
    // A start that meets the new folder still empty removes it as a making cut short: another is made.
    constexpr int kMakings = 3;
    for (int attempt = 0; attempt < kMakings; ++attempt) {
        if (const int why = makeUniqueFolder(making, folder_); why != 0) {
            failure_ = cannotMakeFolder(target_, making, why);
            return;
        }
        made_ = true;
        // Held before anything is written there; a later start that is removing the folder as a leftover
        // at this moment keeps it, and the replacement is refused.
        use_.emplace(file());
        if (use_->granted() || QFileInfo::exists(folder_)) {
            break;
        }
    }
    if (use_->granted()) {
        const QString staging = beside + stagingFolderPrefix(target_);
        if (const int why = nameHeldFolder(folder_, staging, QFileInfo(target_).fileName(), use_); why != 0) {
            failure_ = cannotRenameFolder(target_, folder_, staging, why);
            return;
        }
    }
    if (!use_->granted()) {
        failure_ = failureBeside(target_, use_->systemError(),
                                 QStringLiteral("No se puede reservar la carpeta \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(folder_), use_->detail()));
    }
}

StagedDatabase::~StagedDatabase() {
    // A folder held and not kept goes as a leftover does, its lock last, so that a process killed on the way
    // leaves nothing a start cannot take for a leftover.
    if (made_ && !kept_ && use_ && use_->granted()) {
        removeStagingFolder(folder_, QFileInfo(target_).fileName(), use_);
        return;
    }
    // Not held: nothing was written there, and a start that holds it removes it as a leftover. The hold
    // goes before the folder: on a FUSE share a file still open is hidden, not removed. Only an empty
    // folder goes.
    use_.reset();
    if (made_ && !kept_) {
        QDir().rmdir(folder_);
    }
}

QString StagedDatabase::file() const {
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(QFileInfo(target_).fileName());
}

QString StagedDatabase::scratch(const QString& name) const {
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(scratchPrefix() + name);
}

QString StagedDatabase::previous() const {
    return folder_.isEmpty() ? QString()
                             : QDir(folder_).filePath(previousPrefix() + QFileInfo(target_).fileName());
}

ErrorInfo StagedDatabase::failure() const {
    return failure_;
}

ErrorInfo StagedDatabase::keep() {
    if (!failure_.ok()) {
        return failure_;
    }
    kept_ = true;
    // The folder's own unique ending, under a name no start takes for a staging folder.
    const QString kept =
        target_ + QStringLiteral(".conservada-") + folder_.mid(folder_.lastIndexOf(u'-') + 1);
    const int renamed = renameFolder(folder_, kept);
    if (renamed == 0) {
        folder_ = kept;
        return {};
    }
    const QString why = qt_error_string(renamed);
    // A file no replacement makes keeps the folder as it is at every start.
    const int mark =
        ::open(QFile::encodeName(QDir(folder_).filePath(QStringLiteral("conservada"))).constData(),
               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (mark >= 0 && ::close(mark) == 0) {
        return {};
    }
    return dovra::failure(why);
}

bool StagedDatabase::noRoomForFiles() const {
    return !folder_.isEmpty() && db::noRoomForFile(scratch(QStringLiteral("sonda")));
}

QString StagedDatabase::previousPrefix() {
    return QStringLiteral("anterior-");
}

QString StagedDatabase::scratchPrefix() {
    return QStringLiteral("tmp-");
}

ErrorInfo stageTemplate(StagedDatabase& staged, const QString& templateName,
                        const db::PasswordSource& password) {
    if (const ErrorInfo why = staged.failure(); !why.ok()) {
        if (db::isNetworkRefusal(db::Status(why))) {
            return why;
        }
        return failure(QStringLiteral("No se puede preparar la nueva base de datos junto a \"%1\": %2")
                           .arg(staged.target(), why.description()));
    }
    const QString copy = staged.scratch(templateName);
    if (ErrorInfo copied = copyNewFile(program::dataFile(templateName), copy, staged.target());
        !copied.ok()) {
        return copied;
    }
    ErrorInfo made = exportTemplate(copy, staged.file(), password);
    QFile::remove(copy);
    if (made.ok()) {
        made = checkProgramDatabase(staged.file(), password);
    }
    // The engine's want of room names the staged file, and a file it could not make in the staging folder
    // it tells only as one it cannot open: either is the want of room beside the database.
    if (!made.ok() && (db::isNoRoom(db::Status(made)) || staged.noRoomForFiles())) {
        return failureBeside(staged.target(), ENOSPC, made.description());
    }
    return made;
}

QString earlierDatabaseKept(const QString& place) {
    return QStringLiteral("La base de datos anterior se ha conservado en \"%1\".").arg(place);
}

ErrorInfo checkNotOpenElsewhere(const QString& target) {
    if (!presence::openElsewhere(target).value_or(false)) {
        return {};
    }
    return failure(db::errors::kInUse,
                   QStringLiteral("El fichero de base de datos \"%1\" está abierto en otro puesto o en otro "
                                  "programa.")
                       .arg(QDir::toNativeSeparators(target)));
}

Replacement replaceDatabase(StagedDatabase& staged, const db::PasswordSource& password) {
    if (const ErrorInfo why = staged.failure(); !why.ok()) {
        return {Replacement::Outcome::Failed, why};
    }
    const presence::ExclusiveUse use(staged.target());
    if (!use.granted()) {
        if (use.outcome() == presence::ExclusiveUse::Outcome::InUse) {
            return {Replacement::Outcome::InUse, failure(db::errors::kInUse, use.detail())};
        }
        return {Replacement::Outcome::Failed,
                failureBeside(staged.target(), use.systemError(), use.detail())};
    }
    OldDatabaseHold hold;
    if (QFileInfo::exists(staged.target())) {
        if (ErrorInfo held = hold.take(staged.target(), password); !held.ok()) {
            return {held.number() == db::errors::kInUse ? Replacement::Outcome::InUse
                                                        : Replacement::Outcome::Failed,
                    held};
        }
        // Whoever could use the replaced file can use the new one, in the same journal.
        QFile::setPermissions(staged.file(), QFile::permissions(staged.target()));
        if (hold.reachedOverNetwork()) {
            if (ErrorInfo marked = markReachedOverNetwork(staged.file(), password); !marked.ok()) {
                return {Replacement::Outcome::Failed, marked};
            }
        }
    }
    if (ErrorInfo swapped = swapIn(staged); !swapped.ok()) {
        return {Replacement::Outcome::Failed, swapped};
    }
    hold.release();
    db::Status check = checkProgramDatabase(staged.target(), password);
    if (check.ok()) {
        // The replaced file goes as soon as the new one has proved sound: a staging folder that still holds
        // it is one whose replacement failed or was cut short, which nothing removes.
        removeEarlier(staged);
        return {Replacement::Outcome::Replaced, {}};
    }
    if (!db::isNoRoom(check) && staged.noRoomForFiles()) {
        check = db::Status(failureBeside(staged.target(), ENOSPC, check.description()));
    }
    const bool earlier = QFileInfo::exists(staged.previous());
    const bool restored = earlier ? putBack(staged) : renamePath(staged.target(), staged.file());
    if (!restored && earlier) {
        // Kept whether or not its folder can be marked: no start removes a folder that holds it.
        const ErrorInfo marked = staged.keep();
        Replacement failed{
            Replacement::Outcome::Failed, {}, true, QDir::toNativeSeparators(staged.previous())};
        QString details = check.description() + QLatin1Char(' ') + earlierDatabaseKept(failed.earlierPlace);
        if (!marked.ok()) {
            details += QStringLiteral(" Su carpeta no se ha podido marcar como conservada: %1.")
                           .arg(marked.description());
        }
        failed.error = failure(details);
        return failed;
    }
    return {Replacement::Outcome::Failed, check};
}

} // namespace dovra
