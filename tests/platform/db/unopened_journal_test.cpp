// A workstation over a network share whose file system, for a moment, cannot open the rollback journal
// (a cached lookup of the directory another workstation has just changed): its open, its save and its read
// wait as they wait for a lock. What still fails after the busy time while another workstation writes is
// the lock refusal; alone, or with the file gone, it is the engine's failure; never a lost or silent save.
#include <db/connection.h>
#include <db/exclusive_hold.h>
#include <db/integrity_check.h>
#include <db/journal_decision.h>
#include <db/journal_watch.h>
#include <db/online_backup.h>
#include <db/recordset.h>
#include <support/blinking_journal.h>
#include <support/patience.h>
#include <support/temporary_database.h>
#include <support/workstations.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace dovra;
using namespace dovra::db;
using dovra::test::BlinkingJournal;

namespace {

// The ways a save reaches the file, a read before a save (a grant asked again), a read inside a transaction
// that sees its own pending save, the open before a save (the open's first read), a copy of the file (a
// backup) and its integrity check before a save, and what a replacement reads and takes on the file it
// replaces before a save: its journal mode, its mark, and its exclusive hold.
enum class Way {
    AtOnce,
    LogicalTransaction,
    LockedForACounter,
    Read,
    ReadOwnPendingSave,
    Open,
    Copy,
    Check,
    JournalMode,
    Mark,
    Hold
};

struct BlinkCase {
    const char* name;
    Way way;
    int refusals;
    bool saved;
};

void PrintTo(const BlinkCase& c, std::ostream* out) {
    *out << c.name;
}

const QString kInsert = QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('puesto red', 1)");

// Leaves a journal beside the database, as a workstation that stopped in the middle of a write does: its
// path.
QString leaveJournal(const test::TemporaryDatabase& database) {
    const QString left = QFileInfo(database.path()).canonicalFilePath() + QStringLiteral("-journal");
    QFile file(left);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(QByteArray(512, 'j')), 512);
    return left;
}

// A copy (a backup) of the file source has open, into a new file of a folder of its own.
Status copyToANewFile(Connection& source) {
    QTemporaryDir folder;
    ConnectionOptions options = test::databaseOptions(folder.filePath(QStringLiteral("copia.dat")));
    options.journalMode = JournalMode::Delete;
    options.createIfMissing = true;
    Connection copy;
    const Status opened = copy.open(options);
    EXPECT_TRUE(opened.ok()) << "the copy's file: " << opened.description().toStdString();
    return opened.ok() ? copyDatabase(source, copy) : opened;
}

Status saveThe(Way way, Connection& connection) {
    // The file is in the rollback journal and marked: a read that failed unseen answers otherwise.
    if (way == Way::JournalMode) {
        const Result<QString> mode = journalModeName(connection);
        if (!mode.ok()) {
            return mode.status();
        }
        return mode.value() == QLatin1String("delete")
                   ? connection.execute(kInsert)
                   : Status{errors::kUnspecified, QStringLiteral("journal mode read as ") + mode.value()};
    }
    if (way == Way::Mark) {
        const Result<bool> marked = reachedOverNetwork(connection);
        if (!marked.ok()) {
            return marked.status();
        }
        return marked.value() ? connection.execute(kInsert)
                              : Status{errors::kUnspecified, QStringLiteral("the mark is not seen")};
    }
    if (way == Way::Hold) {
        const Status held = holdExclusively(connection);
        if (!held.ok()) {
            return held;
        }
        releaseExclusiveHold(connection);
        return connection.execute(kInsert);
    }
    if (way == Way::Check) {
        const Status checked = checkIntegrity(connection);
        return checked.ok() ? connection.execute(kInsert) : checked;
    }
    if (way == Way::Copy) {
        const Status copied = copyToANewFile(connection);
        return copied.ok() ? connection.execute(kInsert) : copied;
    }
    if (way == Way::ReadOwnPendingSave) {
        connection.beginTrans();
        Status status = connection.execute(kInsert);
        Recordset rows;
        if (status.ok()) {
            status = rows.open(connection,
                               QStringLiteral("SELECT count(*) FROM ACCCLT WHERE CLTCTAB = 'puesto red'"));
        }
        if (status.ok() && rows.value(0).toInt() != 1) {
            status = {errors::kUnspecified, QStringLiteral("the pending save is not seen")};
        }
        if (status.ok()) {
            status = connection.commitTrans();
        }
        if (!status.ok()) {
            static_cast<void>(connection.rollbackTrans());
        }
        return status;
    }
    if (way == Way::Read) {
        Recordset rows;
        const Status read = rows.open(connection, QStringLiteral("SELECT count(*) FROM ACCCLT"));
        return read.ok() ? connection.execute(kInsert) : read;
    }
    if (way == Way::AtOnce) {
        return connection.execute(kInsert);
    }
    connection.beginTrans();
    Status status = way == Way::LockedForACounter ? connection.takeWriteLock() : Status::success();
    if (status.ok()) {
        status = connection.execute(kInsert);
    }
    if (status.ok()) {
        status = connection.commitTrans();
    }
    if (!status.ok()) {
        static_cast<void>(connection.rollbackTrans());
    }
    return status;
}

int rowsSaved(const test::TemporaryDatabase& database) {
    Connection look;
    ConnectionOptions options = database.options();
    options.journalMode = JournalMode::Delete;
    EXPECT_TRUE(look.open(options).ok());
    Recordset rows;
    EXPECT_TRUE(
        rows.open(look, QStringLiteral("SELECT count(*) FROM ACCCLT WHERE CLTCTAB = 'puesto red'")).ok());
    return rows.value(0).toInt();
}

// The open, and a save once open.
Status openAndSave(Connection& connection, const ConnectionOptions& options) {
    const Status opened = connection.open(options);
    return opened.ok() ? connection.execute(kInsert) : opened;
}

// A workstation that reaches the database over the network and waits 300 ms for a lock or a journal.
template <class Case> class OverTheNetwork : public testing::TestWithParam<Case> {
protected:
    ConnectionOptions networkOptions() const {
        ConnectionOptions options = database.options();
        options.journalMode = JournalMode::Network;
        options.busyTimeoutMs = 300;
        return options;
    }

    test::TemporaryDatabase database;
};

class UnopenedJournal : public OverTheNetwork<BlinkCase> {};

TEST_P(UnopenedJournal, IsWaitedForAsALockAndWhatStillFailsIsTheEnginesFailure) {
    const BlinkCase& c = GetParam();
    const ConnectionOptions options = networkOptions();
    BlinkingJournal journal; // before the open: a connection keeps the file system it was opened with
    Connection connection;
    Status status;
    if (c.way == Way::Open) {
        journal.refuse(c.refusals);
        status = openAndSave(connection, options);
    } else {
        ASSERT_TRUE(connection.open(options).ok());
        journal.refuse(c.refusals);
        status = saveThe(c.way, connection);
    }
    if (c.saved) {
        EXPECT_TRUE(status.ok()) << status.description().toStdString();
        EXPECT_EQ(journal.refusalsLeft(), 0);
    } else {
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.description().indexOf(QLatin1String("unable to open database file")), -1)
            << status.description().toStdString();
    }
    journal.refuse(0);
    connection.close();
    EXPECT_EQ(rowsSaved(database), c.saved ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, UnopenedJournal,
    testing::Values(
        BlinkCase{"AtOnceForAMoment", Way::AtOnce, 5, true},
        BlinkCase{"AtOnceForLong", Way::AtOnce, 1 << 30, false},
        BlinkCase{"TransactionForAMoment", Way::LogicalTransaction, 5, true},
        BlinkCase{"TransactionForLong", Way::LogicalTransaction, 1 << 30, false},
        BlinkCase{"CounterLockForAMoment", Way::LockedForACounter, 5, true},
        BlinkCase{"CounterLockForLong", Way::LockedForACounter, 1 << 30, false},
        BlinkCase{"ReadForAMoment", Way::Read, 5, true}, BlinkCase{"ReadForLong", Way::Read, 1 << 30, false},
        BlinkCase{"ReadOwnPendingSaveForAMoment", Way::ReadOwnPendingSave, 5, true},
        BlinkCase{"ReadOwnPendingSaveForLong", Way::ReadOwnPendingSave, 1 << 30, false},
        BlinkCase{"OpenForAMoment", Way::Open, 5, true}, BlinkCase{"OpenForLong", Way::Open, 1 << 30, false},
        BlinkCase{"CopyForAMoment", Way::Copy, 5, true}, BlinkCase{"CopyForLong", Way::Copy, 1 << 30, false},
        BlinkCase{"CheckForAMoment", Way::Check, 5, true},
        BlinkCase{"CheckForLong", Way::Check, 1 << 30, false},
        BlinkCase{"JournalModeForAMoment", Way::JournalMode, 5, true},
        BlinkCase{"JournalModeForLong", Way::JournalMode, 1 << 30, false},
        BlinkCase{"MarkForAMoment", Way::Mark, 5, true}, BlinkCase{"MarkForLong", Way::Mark, 1 << 30, false},
        BlinkCase{"HoldForAMoment", Way::Hold, 5, true}, BlinkCase{"HoldForLong", Way::Hold, 1 << 30, false}),
    [](const testing::TestParamInfo<BlinkCase>& info) { return std::string(info.param.name); });

// A journal left beside the file by a workstation that stopped in the middle of a write, which this one
// cannot open to roll back: the open and a read fail naming it (over the network after the busy time), and
// no lock is told, as nobody writes. On this computer's disk as over the network.
class JournalLeftByACrash : public testing::TestWithParam<JournalMode> {};

TEST_P(JournalLeftByACrash, IsNamedWhenItCannotBeRolledBack) {
    test::TemporaryDatabase database;
    ConnectionOptions options = database.options();
    options.journalMode = GetParam();
    options.busyTimeoutMs = 300;
    BlinkingJournal journal;
    Connection open;
    ASSERT_TRUE(open.open(options).ok());
    const QString left = leaveJournal(database);
    journal.refuse(1 << 30);
    Recordset rows;
    const Status read = rows.open(open, QStringLiteral("SELECT count(*) FROM ACCCLT"));
    open.close();
    Connection later;
    const Status opened = later.open(options);
    journal.refuse(0);
    ASSERT_TRUE(QFile::remove(left));
    for (const Status& status : {read, opened}) {
        EXPECT_TRUE(isHeldByJournal(status)) << status.description().toStdString();
        EXPECT_FALSE(isLock(status));
        EXPECT_TRUE(status.description().contains(QDir::toNativeSeparators(left)))
            << status.description().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, JournalLeftByACrash,
                         testing::Values(JournalMode::Network, JournalMode::Delete),
                         [](const testing::TestParamInfo<JournalMode>& info) {
                             return info.param == JournalMode::Network ? "OverTheNetwork" : "ThisComputer";
                         });

struct OthersCase {
    const char* name;
    Way way;
    bool journalBlocked; // a folder where the journal is kept, so that no one can write
    bool lock;
};

void PrintTo(const OthersCase& c, std::ostream* out) {
    *out << c.name;
}

// The journal cannot be opened for the whole busy time while another workstation saves again and again: the
// step is refused as a lock is, and can be made again. Where the journal cannot be made at all, no one
// writes, and the step fails as the engine says. The step starts once the other has been seen writing, and
// waits the program's busy time, in which the other, saving for longer, writes again however busy the
// machine is.
class UnopenedJournalWhileOthersWrite : public OverTheNetwork<OthersCase> {};

TEST_P(UnopenedJournalWhileOthersWrite, IsTheLockRefusalOnlyWhereTheJournalCanBeMade) {
    const OthersCase& c = GetParam();
    ConnectionOptions options = networkOptions();
    options.busyTimeoutMs = 2000;
    BlinkingJournal journal;
    Connection connection;
    if (c.way != Way::Open) {
        ASSERT_TRUE(connection.open(options).ok());
    }
    // Another process, so that the file system that refuses is this workstation's alone.
    test::Workstation other(QStringLiteral(DOVRA_JOURNAL_WORKER),
                            {QStringLiteral("forzar-red"), database.path(), QStringLiteral("300")});
    ASSERT_TRUE(other.readLine().startsWith("abierta")) << "the other workstation could not open the file";
    const QString journalPath = database.path() + QStringLiteral("-journal");
    if (c.journalBlocked) {
        ASSERT_TRUE(QDir().mkdir(journalPath));
    }
    const QDateTime unwritten = QFileInfo(database.path()).lastModified();
    other.release("serie otro 10 5");
    if (!c.journalBlocked) {
        for (const QDeadlineTimer patience(test::kPatienceMs);
             QFileInfo(database.path()).lastModified() == unwritten && !patience.hasExpired();) {
            QThread::msleep(5);
        }
    }
    journal.refuse(1 << 30);
    const Status status = c.way == Way::Open ? openAndSave(connection, options) : saveThe(c.way, connection);
    journal.refuse(0);
    const QList<QByteArray> counts = other.output().split('\n').value(0).split(' ');
    EXPECT_EQ(counts.value(0).toInt() > 0, !c.journalBlocked) << "what the other workstation wrote";
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(isLock(status), c.lock) << status.description().toStdString();
    EXPECT_EQ(status.description().contains(QLatin1String("unable to open database file")), !c.lock)
        << status.description().toStdString();
    connection.close();
    if (c.journalBlocked) {
        ASSERT_TRUE(QDir().rmdir(journalPath));
    }
    EXPECT_EQ(rowsSaved(database), 0);
}

// On this computer's disk nothing is seen late: a copy (a backup) that cannot open the journal is judged at
// once as what it is, the engine's failure or a journal left there, and is never waited for as a share's
// cached look-up, in which others writing all along would be told as the lock refusal. Another workstation
// of this computer saves meanwhile, for longer than the busy time, and the copy is begun again until it
// meets the journal it cannot open (it goes through whenever the other holds the file as it looks). Once
// the other has ended, a journal left beside the file by a workstation that stopped in the middle of a
// write, which the copy cannot open to roll back, is named.
TEST(UnopenedJournalOnThisComputer, AFailedCopyIsNeverToldAsTheLock) {
    test::TemporaryDatabase database;
    ConnectionOptions options = database.options();
    options.journalMode = JournalMode::Delete;
    options.busyTimeoutMs = 2000;
    BlinkingJournal journal;
    Connection connection;
    ASSERT_TRUE(connection.open(options).ok());
    ASSERT_FALSE(connection.overNetwork());
    test::Workstation other(QStringLiteral(DOVRA_JOURNAL_WORKER),
                            {QStringLiteral("forzar-red"), database.path(), QStringLiteral("300")});
    ASSERT_TRUE(other.readLine().startsWith("abierta")) << "the other workstation could not open the file";
    const QDateTime unwritten = QFileInfo(database.path()).lastModified();
    other.release("serie otro 10 5");
    for (const QDeadlineTimer patience(test::kPatienceMs);
         QFileInfo(database.path()).lastModified() == unwritten && !patience.hasExpired();) {
        QThread::msleep(5);
    }
    journal.refuse(1 << 30);
    Status copied;
    for (int copy = 0; copy < 100 && copied.ok(); ++copy) {
        copied = copyToANewFile(connection);
    }
    journal.refuse(0);
    EXPECT_GT(other.output().split(' ').value(0).toInt(), 0) << "what the other workstation wrote";
    ASSERT_FALSE(copied.ok()) << "no copy met the journal it cannot open";
    EXPECT_FALSE(isLock(copied)) << copied.description().toStdString();
    EXPECT_TRUE(copied.description().contains(QLatin1String("unable to open database file")) ||
                isHeldByJournal(copied))
        << copied.description().toStdString();

    const QString left = leaveJournal(database);
    journal.refuse(1 << 30);
    const Status held = copyToANewFile(connection);
    journal.refuse(0);
    ASSERT_TRUE(QFile::remove(left));
    EXPECT_TRUE(isHeldByJournal(held)) << held.description().toStdString();
    EXPECT_TRUE(held.description().contains(QDir::toNativeSeparators(left)))
        << held.description().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Saves, UnopenedJournalWhileOthersWrite,
    testing::Values(OthersCase{"Save", Way::AtOnce, false, true},
                    OthersCase{"SaveInATransaction", Way::LogicalTransaction, false, true},
                    OthersCase{"Read", Way::Read, false, true}, OthersCase{"Open", Way::Open, false, true},
                    OthersCase{"SaveWithAFolderForTheJournal", Way::AtOnce, true, false}),
    [](const testing::TestParamInfo<OthersCase>& info) { return std::string(info.param.name); });

} // namespace
