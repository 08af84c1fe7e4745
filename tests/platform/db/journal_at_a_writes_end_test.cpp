// Over a network share, for a moment after another workstation's write has ended, the share still shows the
// journal that write deleted, and the engine cannot open it. A step that may not wait (a timer's, under
// db::NoBusyWait, or one whose shared busy time has been spent) cannot tell that moment from a journal left
// behind: it is told as another's write, the lock refusal, and tried again at its next tick. A step that
// waits tells a journal that still stands after its busy time by its name, and goes through once the share
// has caught up.
#include <db/connection.h>
#include <db/journal_decision.h>
#include <db/recordset.h>
#include <support/blinking_journal.h>
#include <support/fuse_share.h>
#include <support/patience.h>
#include <support/temporary_database.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>

using namespace dovra;
using namespace dovra::db;

namespace {

const QString kInsert =
    QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('tras la escritura', 1)");

enum class Share { Told, Fuse };

// The steps a timer makes, and a save that commits its logical transaction.
enum class Way { Read, Save, Commit };

Status stepThe(Way way, Connection& connection) {
    if (way == Way::Read) {
        Recordset rows;
        return rows.open(connection, QStringLiteral("SELECT count(*) FROM ACCCLT"));
    }
    if (way == Way::Save) {
        return connection.execute(kInsert);
    }
    connection.beginTrans();
    Status status = connection.execute(kInsert);
    if (status.ok()) {
        status = connection.commitTrans();
    }
    if (!status.ok()) {
        static_cast<void>(connection.rollbackTrans());
    }
    return status;
}

// What DatabaseTexts::heldByAnotherWrite takes for another's write, which the caller tries again.
bool anothersWrite(const Status& status) {
    return isLock(status) && !isNetworkRefusal(status);
}

// A database over the network: told so (the rollback journal and a connection that takes itself for one
// over the network), or reached through a FUSE mount of its folder, this process's own.
class OverTheShare {
public:
    // Whether the share could be made; keptLookupsSeconds as FuseShare takes it.
    bool make(Share share, int keptLookupsSeconds = 0) {
        options = database.options();
        options.journalMode = JournalMode::Network;
        if (share == Share::Fuse) {
            fuse = std::make_unique<test::FuseShare>(database.folder(), QString(), keptLookupsSeconds);
            if (!fuse->mounted()) {
                return false;
            }
            options.path = fuse->path(QFileInfo(database.path()).fileName());
            options.journalMode = JournalMode::Detect;
        }
        return true;
    }

    QString journalInTheFolder() const { return database.path() + QStringLiteral("-journal"); }
    QString journalAsShown() const { return options.path + QStringLiteral("-journal"); }

    int rowsSaved() const {
        Connection look;
        database.open(look);
        Recordset rows;
        EXPECT_TRUE(
            rows.open(look, QStringLiteral("SELECT count(*) FROM ACCCLT WHERE CLTCTAB = 'tras la escritura'"))
                .ok());
        return rows.value(0).toInt();
    }

    test::TemporaryDatabase database;
    std::unique_ptr<test::FuseShare> fuse;
    ConnectionOptions options;
};

// What the step is told as.
enum class Told { Lock, HeldByJournal, EnginesFailure };

struct StandingCase {
    const char* name;
    Share share;
    bool mayWait;
    bool sharedTimeSpent; // under db::OneBusyTime, its busy time spent by an earlier step
    bool fileGone;
    Told told;
};

void PrintTo(const StandingCase& c, std::ostream* out) {
    *out << c.name;
}

// A journal that stands at its place, unchanged, and cannot be opened (the share's cached look-up, or one
// left by a workstation that crashed: at the step's few looks they are alike). A read and a save are each
// judged; nothing is saved.
class StandingJournal : public testing::TestWithParam<StandingCase> {};

TEST_P(StandingJournal, IsAnothersWriteUnlessTheStepWaitedItsBusyTime) {
    const StandingCase& c = GetParam();
    OverTheShare share;
    if (!share.make(c.share)) {
        GTEST_SKIP() << "no FUSE share can be mounted here";
    }
    share.options.busyTimeoutMs = 300;
    test::BlinkingJournal journal; // before the open: a connection keeps the file system it was opened with
    Connection connection;
    ASSERT_TRUE(connection.open(share.options).ok());
    ASSERT_TRUE(connection.overNetwork());
    QFile left(share.journalInTheFolder());
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    ASSERT_EQ(left.write(QByteArray(512, 'j')), 512);
    left.close();
    const QString aside = share.database.path() + QStringLiteral(".aparte");
    if (c.fileGone) {
        ASSERT_TRUE(QFile::rename(share.database.path(), aside));
    }
    journal.refuse(1 << 30);

    std::optional<NoBusyWait> noWait;
    std::optional<OneBusyTime> oneWait;
    if (c.sharedTimeSpent) {
        oneWait.emplace(connection);
        Recordset spending;
        static_cast<void>(spending.open(connection, QStringLiteral("SELECT count(*) FROM ACCCLT")));
    } else if (!c.mayWait) {
        noWait.emplace(connection);
    }
    for (const Way way : {Way::Read, Way::Save}) {
        SCOPED_TRACE(way == Way::Read ? "read" : "save");
        const Status status = stepThe(way, connection);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(anothersWrite(status), c.told == Told::Lock) << status.description().toStdString();
        EXPECT_EQ(isHeldByJournal(status), c.told == Told::HeldByJournal)
            << status.description().toStdString();
        if (c.told == Told::HeldByJournal) {
            const QString named =
                QFileInfo(share.options.path).canonicalFilePath() + QStringLiteral("-journal");
            EXPECT_TRUE(status.description().contains(QDir::toNativeSeparators(named)))
                << status.description().toStdString();
        }
        EXPECT_EQ(status.description().contains(QLatin1String("unable to open database file")),
                  c.told == Told::EnginesFailure)
            << status.description().toStdString();
        EXPECT_EQ(connection.lastBusyRefusal().wholeBusyTime(), c.mayWait);
    }
    noWait.reset();
    oneWait.reset();
    journal.refuse(0);
    connection.close();
    if (c.fileGone) {
        ASSERT_TRUE(QFile::rename(aside, share.database.path()));
    }
    ASSERT_TRUE(QFile::remove(share.journalInTheFolder()));
    EXPECT_EQ(share.rowsSaved(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StandingJournal,
    testing::Values(
        StandingCase{"TimersStep", Share::Told, false, false, false, Told::Lock},
        StandingCase{"TimersStepOverFuse", Share::Fuse, false, false, false, Told::Lock},
        StandingCase{"SharedBusyTimeSpent", Share::Told, false, true, false, Told::Lock},
        StandingCase{"TimersStepWithTheFileGone", Share::Told, false, false, true, Told::EnginesFailure},
        StandingCase{"WaitingStep", Share::Told, true, false, false, Told::HeldByJournal},
        StandingCase{"WaitingStepOverFuse", Share::Fuse, true, false, false, Told::HeldByJournal}),
    [](const testing::TestParamInfo<StandingCase>& info) { return std::string(info.param.name); });

// The moment itself, over a FUSE share that shows what it looked up for some seconds: another workstation
// (this computer's, in the folder itself) writes, the share looks its journal up, and the write commits and
// deletes it. A timer's step over the share then meets the journal the share still shows: another's write,
// nothing saved. The same step allowed to wait goes through once the share sees the journal gone, and saves
// once. Should the share have caught up before the timer's step ended (a loaded machine can stretch the step
// past the seconds the share keeps its look-up), the moment is made again, for as long as the patience lasts.
class AWritesEndOverAShare : public testing::TestWithParam<Way> {};

TEST_P(AWritesEndOverAShare, IsAnothersWriteToATimersStepAndWaitedForByTheOthers) {
    OverTheShare share;
    if (!test::FuseShare::available() || !share.make(Share::Fuse, 3)) {
        GTEST_SKIP() << "no FUSE share can be mounted here";
    }
    share.options.busyTimeoutMs = 60000;
    Connection other;
    ConnectionOptions local = share.database.options();
    local.journalMode = JournalMode::Network;
    ASSERT_TRUE(other.open(local).ok());
    Connection connection;
    ASSERT_TRUE(connection.open(share.options).ok());
    ASSERT_TRUE(connection.overNetwork());

    Status atTheMoment;
    bool met = false;
    for (const QDeadlineTimer patience(test::kPatienceMs); !met && !patience.hasExpired();) {
        ASSERT_EQ(sqlite3_exec(other.handle(),
                               "BEGIN IMMEDIATE; INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('otro', 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_TRUE(QFileInfo::exists(share.journalAsShown())) << "the share looks the journal up";
        ASSERT_EQ(sqlite3_exec(other.handle(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_FALSE(QFileInfo::exists(share.journalInTheFolder()));
        {
            const NoBusyWait noWait(connection);
            atTheMoment = stepThe(GetParam(), connection);
        }
        met = QFileInfo::exists(share.journalAsShown());
    }
    ASSERT_TRUE(met) << "the share never showed the deleted journal for as long as a step";
    EXPECT_TRUE(anothersWrite(atTheMoment)) << atTheMoment.description().toStdString();
    EXPECT_TRUE(connection.lastBusyRefusal().atOnce);
    EXPECT_EQ(share.rowsSaved(), 0);

    const Status waited = stepThe(GetParam(), connection);
    EXPECT_TRUE(waited.ok()) << waited.description().toStdString();
    EXPECT_EQ(share.rowsSaved(), GetParam() == Way::Read ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, AWritesEndOverAShare, testing::Values(Way::Read, Way::Save, Way::Commit),
                         [](const testing::TestParamInfo<Way>& info) {
                             return info.param == Way::Read   ? "Read"
                                    : info.param == Way::Save ? "Save"
                                                              : "Commit";
                         });

} // namespace
