// The journal a connection works with, decided by how it reaches the file and by the mark the file bears.
#include <db/connection.h>
#include <db/exclusive_hold.h>
#include <db/journal_decision.h>
#include <db/online_backup.h>
#include <db/presence.h>
#include <db/recordset.h>
#include <db/rekey.h>
#include <support/temporary_database.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

using namespace dovra;
using namespace dovra::db;

namespace {

// The state the file is in before the connection under test opens it.
enum class Before {
    Template,        // as the templates come
    LeftInWal,       // a workstation of this computer used it and closed
    MarkedByRed,     // a workstation reached it over the network
    HeldOverNetwork, // a workstation over the network marked it and keeps it open
};

// How the connection reaches the file: the mode its options ask for, what the file system of the folder
// that holds the file says (its statfs type; nothing when it cannot be read), and whether the path the
// connection is given is a symbolic link from a folder on this computer's disk.
struct JournalCase {
    const char* name;
    Before before;
    JournalMode mode;
    std::optional<quint64> fileSystem;
    bool throughLink;
    // The name journalModeName must give once the connection is open: "wal" or "delete".
    const char* journal;
    // Whether the file bears the mark once the connections of the test are closed, be it set by
    // this one or left by an earlier one.
    bool markedAfter;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of JournalCase;
// without it a failing case is printed as raw bytes.
void PrintTo(const JournalCase& c, std::ostream* out) {
    *out << c.name;
}

// Typed as optionals so that they fit the rows of the tables and both branches of the probe's
// conditional below.
constexpr std::optional<quint64> kLocal = kExtFileSystem;
constexpr std::optional<quint64> kShare = kNfsFileSystem;

class JournalDecision : public testing::Test {
protected:
    // The probe is set through a free function and outlives the fixture. Left in place, it would
    // answer for the tests further down that ask about the real file system.
    void TearDown() override { setFileSystemProbe({}); }

    // Starts afresh from the database's own options at each call, so a path or password changed in
    // one result never reaches the next.
    ConnectionOptions options(JournalMode mode) const {
        ConnectionOptions result = database.options();
        result.journalMode = mode;
        return result;
    }

    // The folder that holds the file answers fileSystem; every other folder is on this computer's disk.
    void seeTheFolderAs(std::optional<quint64> fileSystem) {
        // Only the resolved folder is known to the probe. A path through a link therefore counts
        // as the share's only if the code under test follows the link before it asks.
        const QString share = QDir(database.folder()).canonicalPath();
        // Both values are captured by copy, as the probe is called long after this function has
        // returned.
        setFileSystemProbe([share, fileSystem](const QString& path) {
            // The slash keeps a sibling out: with the share at /tmp/a, /tmp/a/nueva is on it and
            // /tmp/ab is not.
            return path == share || path.startsWith(share + QLatin1Char('/')) ? fileSystem : kLocal;
        });
    }

    // Brings the file to its starting state and, but for Template, leaves the probe answering
    // kLocal: a test that wants another answer calls seeTheFolderAs afterwards.
    void prepare(Before before) {
        if (before == Before::Template) {
            return;
        }
        // On a local disk Detect takes WAL, which LeftInWal needs; the marked states ask for
        // Network, which marks the file whatever its file system.
        seeTheFolderAs(kLocal);
        ConnectionOptions earlier =
            options(before == Before::LeftInWal ? JournalMode::Detect : JournalMode::Network);
        // Opened in the fixture's member and not in a local variable, so that it stays open after
        // this function returns.
        if (before == Before::HeldOverNetwork) {
            ASSERT_TRUE(held.open(earlier).ok());
            return;
        }
        Connection connection;
        ASSERT_TRUE(connection.open(earlier).ok());
        // Makes sure that the state was reached. A file that had not gone into WAL would let the
        // rows about turning it back pass without testing anything.
        ASSERT_EQ(journalModeName(connection).value(),
                  QLatin1String(before == Before::LeftInWal ? "wal" : "delete"));
    }

    // Looks with Delete because that mode neither reads nor sets the mark, so looking does not
    // change the answer. A failed read is recorded as a test failure and answers false.
    bool markedNow() {
        Connection look;
        EXPECT_TRUE(look.open(options(JournalMode::Delete)).ok());
        const Result<bool> marked = reachedOverNetwork(look);
        EXPECT_TRUE(marked.ok());
        return marked.ok() && marked.value();
    }

    // The "puesto " prefix tells these rows from any the template holds: savedNow selects by it.
    static Status save(Connection& connection, const QString& name) {
        return connection.execute(QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES (?, 1)"),
                                  {QStringLiteral("puesto ") + name});
    }

    // The rows the workstations saved, as a connection opened afterwards finds them.
    QStringList savedNow() {
        // Sorted by name, so the lists it is compared with must be in that order too, whatever the
        // order of the saves.
        Connection look;
        EXPECT_TRUE(look.open(options(JournalMode::Delete)).ok());
        Recordset rows;
        EXPECT_TRUE(rows.open(look, QStringLiteral("SELECT CLTCTAB FROM ACCCLT WHERE CLTCTAB LIKE 'puesto %' "
                                                   "ORDER BY CLTCTAB"))
                        .ok());
        QStringList names;
        for (; !rows.eof(); static_cast<void>(rows.moveNext())) {
            names << rows.value(0).toString();
        }
        return names;
    }

    // Members are destroyed in reverse order: held closes first, and the folders that hold the
    // file and the link go after it.
    test::TemporaryDatabase database;
    QTemporaryDir elsewhere;
    Connection held;
};

// The parameter is added to the fixture here, and not in JournalDecision itself, because plain
// TEST_F tests use that one too.
class JournalCases : public JournalDecision, public testing::WithParamInterface<JournalCase> {};

// Reads the row as a sequence: earlier use, place, open, save, close, look. LocalKeepsToTheMark
// and LocalTakesWal, for example, both open with Detect on kLocal; the first finds the mark that
// prepare left and works in "delete", the second finds none and works in "wal".
TEST_P(JournalCases, TheConnectionWorksInTheJournalTheFileTakesForItAndNothingIsLost) {
    const JournalCase& c = GetParam();
    prepare(c.before);
    // Has to follow prepare, which sets the probe to kLocal for its own opening.
    seeTheFolderAs(c.fileSystem);
    ConnectionOptions opened = options(c.mode);
    if (c.throughLink) {
        // The link lies in a folder that the probe calls local, so only the place it leads to can
        // give the network answer.
        opened.path = QDir(elsewhere.path()).filePath(QStringLiteral("Dovra.dat"));
        ASSERT_TRUE(QFile::link(database.path(), opened.path));
    }
    Connection connection;
    const Status status = connection.open(opened);
    ASSERT_TRUE(status.ok()) << status.description().toStdString();
    EXPECT_EQ(journalModeName(connection).value(), QString::fromLatin1(c.journal));

    QStringList expected{QStringLiteral("puesto abierta")};
    ASSERT_TRUE(save(connection, QStringLiteral("abierta")).ok());
    // True only for HeldOverNetwork. Both connections then save in turn while both are open, which
    // shows that they share one journal and that neither shuts the other out.
    if (held.isOpen()) {
        ASSERT_TRUE(save(held, QStringLiteral("en la red")).ok());
        EXPECT_EQ(journalModeName(held).value(), QStringLiteral("delete"));
        // Appended last because it also sorts last: "puesto abierta" comes before "puesto en la
        // red".
        expected << QStringLiteral("puesto en la red");
        held.close();
    }
    // Closed before the looks below, which open with Delete: SQLite takes a file out of WAL only
    // when no other connection has it open.
    connection.close();
    EXPECT_EQ(savedNow(), expected);
    EXPECT_EQ(markedNow(), c.markedAfter);
}

// [CONEXION] RED gives Network for "1" and Detect for anything else, "0" included: the Detect rows are what
// a workstation set to 0 does.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalCases,
    testing::Values(JournalCase{"LocalTakesWal", Before::Template, JournalMode::Detect, kLocal, false, "wal",
                                false},
                    JournalCase{"DetectedNetworkMarks", Before::Template, JournalMode::Detect, kShare, false,
                                "delete", true},
                    JournalCase{"NetworkTurnsBackAFileLeftInWal", Before::LeftInWal, JournalMode::Detect,
                                kShare, false, "delete", true},
                    JournalCase{"LocalKeepsToTheMark", Before::MarkedByRed, JournalMode::Detect, kLocal,
                                false, "delete", true},
                    JournalCase{"LocalKeepsToTheMarkWhileANetworkWorkstationHoldsTheFile",
                                Before::HeldOverNetwork, JournalMode::Detect, kLocal, false, "delete", true},
                    JournalCase{"ALinkIntoTheShareIsSeenWhereItLeads", Before::Template, JournalMode::Detect,
                                kShare, true, "delete", true},
                    JournalCase{"AFileSystemThatCannotBeReadIsTakenForANetworkOne", Before::Template,
                                JournalMode::Detect, std::nullopt, false, "delete", true},
                    JournalCase{"AnUnknownFileSystemIsTakenForANetworkOne", Before::Template,
                                JournalMode::Detect, quint64{0x12345678}, false, "delete", true},
                    JournalCase{"SettingForcesRollback", Before::Template, JournalMode::Network, kLocal,
                                false, "delete", true},
                    JournalCase{"ToolsNeitherReadNorSetTheMark", Before::Template, JournalMode::Delete,
                                kShare, false, "delete", false},
                    JournalCase{"ToolsKeepTheMark", Before::MarkedByRed, JournalMode::Delete, kLocal, false,
                                "delete", true},
                    JournalCase{"ToolOverTheNetworkTurnsBackAFileLeftInWal", Before::LeftInWal,
                                JournalMode::Delete, kShare, false, "delete", false}),
    [](const testing::TestParamInfo<JournalCase>& info) { return std::string(info.param.name); });

// Setting the mark is a write, so a connection that has to set it needs the write lock. When it
// cannot get it the open fails as a whole, rather than going on with a file that a local
// workstation could later put into WAL.
TEST_F(JournalDecision, ANetworkWorkstationThatCannotSetTheMarkDoesNotOpen) {
    Connection writer;
    ASSERT_TRUE(writer.open(options(JournalMode::Delete)).ok());
    // BEGIN IMMEDIATE takes the write lock at once without changing anything; others can still
    // read the file but not write to it.
    ASSERT_EQ(sqlite3_exec(writer.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    ConnectionOptions network = options(JournalMode::Network);
    // The lock is held for the whole of the open, so the wait is bound to run out: 100 ms keeps
    // the test short.
    network.busyTimeoutMs = 100;
    Connection connection;
    const Status opened = connection.open(network);
    EXPECT_TRUE(isLock(opened)) << opened.description().toStdString();
    // The two refusals ask different things of the user: a lock passes if one tries again, while a
    // file held in WAL has to be closed on its own computer.
    EXPECT_FALSE(isNetworkRefusal(opened)) << "the file is not in WAL: it is only busy";
    EXPECT_FALSE(connection.isOpen());

    ASSERT_EQ(sqlite3_exec(writer.handle(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    writer.close();
    // The writer changed nothing and has let go of the lock, so a mark found here could only come
    // from the open that failed.
    EXPECT_FALSE(markedNow());
}

// A copy or a new password works on the whole file, header included.
enum class WholeFile { OnlineCopy, NewPassword };

class MarkedFile : public JournalDecision, public testing::WithParamInterface<WholeFile> {};

// Every connection after prepare uses Delete, which never sets the mark. The one found at the end
// is therefore the one that went through the operation, not one set again on reopening.
TEST_P(MarkedFile, KeepsItsMarkThrough) {
    prepare(Before::MarkedByRed);
    Connection source;
    ASSERT_TRUE(source.open(options(JournalMode::Delete)).ok());
    ConnectionOptions result = options(JournalMode::Delete);
    if (GetParam() == WholeFile::OnlineCopy) {
        // The copy goes to a file that does not exist yet, hence createIfMissing; result keeps
        // this path, so the reopening below looks at the copy and not at the source.
        result.path = QDir(database.folder()).filePath(QStringLiteral("Copia.dat"));
        result.createIfMissing = true;
        Connection copy;
        ASSERT_TRUE(copy.open(result).ok());
        ASSERT_TRUE(copyDatabase(source, copy).ok());
    } else {
        const QString newPassword = QStringLiteral("otra contraseña");
        // Here the path stays the same and only the password changes: the reopening has to use the
        // new one.
        result.password = newPassword;
        ASSERT_TRUE(changePassword(source, newPassword).ok());
    }
    source.close();

    Connection reopened;
    ASSERT_TRUE(reopened.open(result).ok());
    EXPECT_TRUE(reachedOverNetwork(reopened).value());
}

INSTANTIATE_TEST_SUITE_P(Operations, MarkedFile,
                         testing::Values(WholeFile::OnlineCopy, WholeFile::NewPassword));

// No probe is set, so this asks the real file system of the machine that runs the tests.
TEST(NetworkFileSystem, ATemporaryFolderIsOnThisComputer) {
    EXPECT_FALSE(onNetworkFileSystem(QDir::tempPath()));
}

// Doubt falls on the network side because the mistakes are not equal: a local file taken for a
// shared one only goes without WAL, whereas WAL needs memory shared between its users, which
// computers on a network do not have.
TEST(NetworkFileSystem, AFolderThatIsNotThereCannotBeReadSoItIsTakenForANetworkOne) {
    EXPECT_TRUE(onNetworkFileSystem(QDir(QDir::tempPath()).filePath(QStringLiteral("no-existe/ni-esta"))));
}

struct FileSystemCase {
    const char* name;
    quint64 type;
    bool network;
};

void PrintTo(const FileSystemCase& c, std::ostream* out) {
    *out << c.name;
}

// Kept apart from JournalDecision as these cases need no database, only the probe and its reset.
class FileSystems : public testing::TestWithParam<FileSystemCase> {
protected:
    void TearDown() override { setFileSystemProbe({}); }
};

TEST_P(FileSystems, AreTakenForNetworkOnesUnlessTheyAreAComputersOwn) {
    const FileSystemCase& c = GetParam();
    // Answers the same type for every path, so the real type of the temporary folder plays no
    // part.
    setFileSystemProbe([type = c.type](const QString&) { return type; });
    EXPECT_EQ(onNetworkFileSystem(QDir::tempPath()), c.network);
}

// Neighbours such as NineP (0x01021997) and Tmpfs (0x01021994) differ in one digit and have
// opposite answers, so the whole value counts. Those from 0x80000000 up, such as Cifs and Btrfs,
// stay positive in the unsigned 64-bit type; sign-extended from 32 bits they would be other
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Types, FileSystems,
    testing::Values(FileSystemCase{"Nfs", 0x6969, true}, FileSystemCase{"Smb", 0x517B, true},
                    FileSystemCase{"Cifs", 0xFF534D42, true}, FileSystemCase{"Smb2", 0xFE534D42, true},
                    FileSystemCase{"Fuse", 0x65735546, true}, FileSystemCase{"NineP", 0x01021997, true},
                    FileSystemCase{"Ceph", 0x00C36400, true}, FileSystemCase{"Vboxsf", 0x786F4256, true},
                    FileSystemCase{"Gfs2", 0x01161970, true}, FileSystemCase{"Ocfs2", 0x7461636F, true},
                    FileSystemCase{"Lustre", 0x0BD00BD0, true}, FileSystemCase{"Gpfs", 0x47504653, true},
                    FileSystemCase{"BeeGfs", 0x19830326, true}, FileSystemCase{"OrangeFs", 0x20030528, true},
                    FileSystemCase{"Afs", 0x5346414F, true}, FileSystemCase{"Coda", 0x73757245, true},
                    FileSystemCase{"Ext4", 0xEF53, false}, FileSystemCase{"Xfs", 0x58465342, false},
                    FileSystemCase{"Btrfs", 0x9123683E, false}, FileSystemCase{"Zfs", 0x2FC12FC1, false},
                    FileSystemCase{"Tmpfs", 0x01021994, false}, FileSystemCase{"Overlay", 0x794C7630, false}),
    [](const testing::TestParamInfo<FileSystemCase>& info) { return std::string(info.param.name); });

// A file not made yet is looked for where it will be made: in the folder a linked folder leads to, also below
// folders still to be made there.
TEST_F(JournalDecision, ANewFileThroughALinkedFolderIsSeenWhereTheLinkLeads) {
    // Qt's canonical path is empty for a file that does not exist, so the link can be followed
    // only from the part of the path that is already there.
    seeTheFolderAs(kShare);
    const QString linked = QDir(elsewhere.path()).filePath(QStringLiteral("compartida"));
    ASSERT_TRUE(QFile::link(database.folder(), linked));
    // No folder missing, then one, then two: the search for an existing folder has to climb as
    // many steps.
    for (const char* below : {"Nueva.dat", "nueva/Nueva.dat", "nueva/otra/Nueva.dat"}) {
        EXPECT_TRUE(worksOverNetwork(QDir(linked).filePath(QLatin1String(below)), JournalMode::Detect))
            << below;
        // The same names without the link must be local. This shows that the answer above comes
        // from where the link leads and not from the file being missing.
        EXPECT_FALSE(
            worksOverNetwork(QDir(elsewhere.path()).filePath(QLatin1String(below)), JournalMode::Detect))
            << below;
    }
}

// A file that holds nothing (an empty file, one shorter than a page) opens as an empty database in every way
// a connection reaches it; none of them writes to it, and one closed as refused leaves nothing beside it.
struct BlankCase {
    const char* name;
    // An empty value makes a file of no bytes; "x" makes one of a single byte, too short for a
    // database header.
    QByteArray content;
    JournalMode mode;
    std::optional<quint64> fileSystem;
};

void PrintTo(const BlankCase& c, std::ostream* out) {
    *out << c.name;
}

class BlankFile : public JournalDecision, public testing::WithParamInterface<BlankCase> {};

// Opens, closes as a refused connection does, then compares the bytes and looks for files left
// beside it.
TEST_P(BlankFile, OpensWithoutAWriteAndIsLeftAsItWas) {
    const BlankCase& c = GetParam();
    presence::announceConnections();
    // Placed in the database's folder so that the probe's answer for the row applies to it.
    const QString blank = QDir(database.folder()).filePath(QStringLiteral("vacio.dat"));
    {
        // The block closes the file, and so flushes Qt's buffer, before the connection opens it.
        QFile file(blank);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
    }
    seeTheFolderAs(c.fileSystem);
    ConnectionOptions opened = options(c.mode);
    opened.path = blank;
    Connection connection;
    const Status status = connection.open(opened);
    ASSERT_TRUE(status.ok()) << status.description().toStdString();
    connection.closeRefused();

    QFile file(blank);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.content);
    // SQLite names its rollback journal, write-ahead log and shared memory by adding these last
    // three endings to the database's path.
    for (const char* beside : {"-uso", "-journal", "-wal", "-shm"}) {
        EXPECT_FALSE(QFileInfo::exists(blank + QLatin1String(beside))) << beside;
    }
}

// On a template the same ways of opening take WAL or set the mark, as the JournalCases rows show.
// On a blank file either would put bytes where there were none, or a single one, and the
// comparison of the contents would fail.
INSTANTIATE_TEST_SUITE_P(
    Ways, BlankFile,
    testing::Values(BlankCase{"EmptyOnThisComputer", {}, JournalMode::Detect, kLocal},
                    BlankCase{"OneByteOnThisComputer", "x", JournalMode::Detect, kLocal},
                    BlankCase{"EmptyOverTheNetwork", {}, JournalMode::Detect, kShare},
                    BlankCase{"OneByteOverTheNetwork", "x", JournalMode::Detect, kShare},
                    BlankCase{"EmptyForcedOverTheNetwork", {}, JournalMode::Network, kLocal},
                    BlankCase{"EmptyChecked", {}, JournalMode::Delete, kLocal}),
    [](const testing::TestParamInfo<BlankCase>& info) { return std::string(info.param.name); });

} // namespace
