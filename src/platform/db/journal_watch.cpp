#include <db/journal_watch.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace dovra::db {
namespace {

bool statOf(const QString& path, struct stat& out) {
    return ::stat(QFile::encodeName(path).constData(), &out) == 0;
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether what is at the path is no longer the file it was: replaced, grown or shrunk, or written.
bool changed(const struct stat& before, const struct stat& now) {
    return before.st_ino != now.st_ino || before.st_size != now.st_size ||
           !sameTime(before.st_mtim, now.st_mtim) || !sameTime(before.st_ctim, now.st_ctim);
}

// 0 when the path may be used so, else why not (the check's errno).
int refusalToUse(const QString& path, int mode) {
    const QByteArray name = QFile::encodeName(path);
    return ::access(name.constData(), mode) == 0 ? 0 : errno;
}

bool mayUse(const QString& path, int mode) {
    return refusalToUse(path, mode) == 0;
}

// The engine keeps the journal beside the file a link leads to.
QString resolved(const QString& file) {
    const QString canonical = QFileInfo(file).canonicalFilePath();
    return canonical.isEmpty() ? file : canonical;
}

} // namespace

JournalWatch::JournalWatch(const QString& file)
    : file_(resolved(file)), journal_(file_ + QStringLiteral("-journal")) {}

void JournalWatch::look() {
    if (othersWrote_) {
        return;
    }
    struct stat journal {};
    const bool journalThere = statOf(journal_, journal) && S_ISREG(journal.st_mode);
    struct stat file {};
    const bool fileThere = statOf(file_, file);
    if (!looked_) {
        looked_ = true;
        journalStayed_ = journalThere;
        firstJournal_ = journal;
        fileSeen_ = fileThere;
        first_ = file;
        return;
    }
    // A journal that came or went, or changed, is a writer's; so is a change to the file.
    if (journalThere != journalStayed_ || (journalThere && changed(firstJournal_, journal)) ||
        (fileSeen_ && fileThere && changed(first_, file))) {
        othersWrote_ = true;
        journalStayed_ = false;
        return;
    }
    if (!fileSeen_ && fileThere) {
        fileSeen_ = true;
        first_ = file;
    }
}

bool JournalWatch::fileUsable() const {
    if (!QFileInfo(file_).isFile() || !mayUse(file_, R_OK | W_OK)) {
        return false;
    }
    // The journal is made and deleted in the file's folder; one that is there must be a file it may open.
    if (!mayUse(QFileInfo(file_).absolutePath(), W_OK | X_OK)) {
        return false;
    }
    // One look at the journal's place: the journal of a workstation writing now is made and deleted within
    // milliseconds, so that two looks can see it there and then gone, and a journal gone is no hindrance.
    struct stat journal {};
    if (!statOf(journal_, journal)) {
        return true;
    }
    if (!S_ISREG(journal.st_mode)) {
        return false;
    }
    const int refusal = refusalToUse(journal_, R_OK | W_OK);
    return refusal == 0 || refusal == ENOENT;
}

Status JournalWatch::verdict(const Status& failure) const {
    if (othersWrote_) {
        if (!fileUsable()) {
            return failure;
        }
        return {errors::kLock,
                QStringLiteral("La base de datos está ocupada: otros puestos escriben en ella a "
                               "través de la red y no ha quedado libre en el tiempo de espera.")};
    }
    if (journalStayed_) {
        return {errors::kHeldByJournal,
                QStringLiteral("La base de datos está detenida por un diario de transacciones que no se ha "
                               "podido leer ni deshacer (%1).")
                    .arg(QDir::toNativeSeparators(journal_))};
    }
    return failure;
}

Status JournalWatch::verdictWithoutTheBusyTime(const Status& failure) const {
    if (!journalStayed_) {
        return verdict(failure);
    }
    if (!fileUsable()) {
        return failure;
    }
    return {errors::kLock, QStringLiteral("La base de datos está ocupada: el diario de transacciones de otro "
                                          "puesto se ve todavía a través de la red.")};
}

Status judgedOnThisComputer(const QString& file, const Status& failure) {
    JournalWatch watch(file);
    watch.look();
    return watch.verdict(failure);
}

} // namespace dovra::db
