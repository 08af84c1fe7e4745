#pragma once

#include <db/status.h>

#include <QString>
#include <sys/stat.h>

namespace dovra::db {

// Over a network share, a step that cannot open the rollback journal is tried again for the busy time: the
// share's cached look-ups show the journal that another workstation has just made or deleted wrongly. When
// the busy time is over, the watch tells which failure that was. Others writing to the file all along (the
// file changed, or a journal of theirs came, went or changed, while this one waited), on a file this
// workstation may read, write and keep its journal beside, is the lock refusal: the step can be made again.
// A journal that stayed as it was at every look, beside a file nobody wrote, is no writer's (one left by a
// workstation that stopped in the middle of a write, which the engine could not open to roll back): the
// failure names it (errors::kHeldByJournal). Anything else (the file gone, a file or folder it may not use,
// no writer seen) is the engine's failure as it is.
class JournalWatch {
public:
    // file: the database file, or a link to it.
    explicit JournalWatch(const QString& file);

    // Before the first try, and at each try that could not open the journal.
    void look();
    // What the step's last failure is told as, once its busy time is over.
    Status verdict(const Status& failure) const;
    // What it is told as when the step could not wait its whole busy time (a timer's step, which may not
    // wait at all, or one whose shared busy time ran out): a journal that stayed as it was at the few looks
    // made is no proof of one left behind, as the share may still show the journal that another
    // workstation's write, just ended, deleted. On a file this workstation may use it is the lock refusal,
    // and the step is tried again at its next tick; else as verdict tells it.
    Status verdictWithoutTheBusyTime(const Status& failure) const;

private:
    bool fileUsable() const;

    QString file_;
    QString journal_;
    struct stat first_ {};
    struct stat firstJournal_ {};
    bool looked_ = false;
    bool fileSeen_ = false;
    bool journalStayed_ = false; // a journal there at the first look, and the same at every look since
    bool othersWrote_ = false;
};

// On this computer's disk nothing is seen late: a step that could not open the journal (the file's, given)
// is told at once, as the journal that holds the file up where one lies beside it (left by a workstation that
// stopped in the middle of a write: no writer's journal is ever opened while its writer holds the file),
// else as the engine's failure.
Status judgedOnThisComputer(const QString& file, const Status& failure);

} // namespace dovra::db
