// The journal a connection works with, decided by how it reaches the file and by the mark the file bears.
#include <db/connection.h>
#include <db/exclusive_hold.h>
#include <db/journal_decision.h>
#include <db/online_backup.h>
#include <db/rekey.h>
#include <support/temporary_database.h>

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace dovra;
using namespace dovra::db;

namespace {

// The state the file is in before the connection under test opens it.
enum class Before {
    Template,    // as the templates come
    LeftInWal,   // a workstation of this computer used it and closed
    MarkedByRed, // a workstation reached it over the network
};

// How the connection reaches the file: the mode its options ask for, and what the file system says.
struct JournalCase {
    const char* name;
    Before before;
    JournalMode mode;
    bool overNetwork;
    const char* journal;
    bool markedAfter;
};

void PrintTo(const JournalCase& c, std::ostream* out) {
    *out << c.name;
}

class JournalDecision : public testing::Test {
protected:
    void TearDown() override { setNetworkFileSystemProbe({}); }

    ConnectionOptions options(JournalMode mode) const {
        ConnectionOptions result = database.options();
        result.journalMode = mode;
        return result;
    }

    void seeOverNetwork(bool network) {
        setNetworkFileSystemProbe([network](const QString&) { return network; });
    }

    void prepare(Before before) {
        if (before == Before::Template) {
            return;
        }
        Connection earlier;
        ASSERT_TRUE(
            earlier.open(options(before == Before::LeftInWal ? JournalMode::Wal : JournalMode::Network))
                .ok());
    }

    bool markedNow() {
        Connection look;
        EXPECT_TRUE(look.open(options(JournalMode::Delete)).ok());
        return reachedOverNetwork(look);
    }

    test::TemporaryDatabase database;
};

class JournalCases : public JournalDecision, public testing::WithParamInterface<JournalCase> {};

TEST_P(JournalCases, TheConnectionWorksInTheJournalTheFileTakesForIt) {
    const JournalCase& c = GetParam();
    prepare(c.before);
    seeOverNetwork(c.overNetwork);
    Connection connection;
    const Status opened = connection.open(options(c.mode));
    ASSERT_TRUE(opened.ok()) << opened.description().toStdString();
    EXPECT_EQ(journalModeName(connection), QString::fromLatin1(c.journal));
    connection.close();
    EXPECT_EQ(markedNow(), c.markedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalCases,
    testing::Values(
        JournalCase{"LocalTakesWal", Before::Template, JournalMode::Detect, false, "wal", false},
        JournalCase{"DetectedNetworkMarks", Before::Template, JournalMode::Detect, true, "delete", true},
        JournalCase{"NetworkTurnsBackAFileLeftInWal", Before::LeftInWal, JournalMode::Detect, true, "delete",
                    true},
        JournalCase{"LocalKeepsToTheMark", Before::MarkedByRed, JournalMode::Detect, false, "delete", true},
        JournalCase{"SettingForcesRollback", Before::Template, JournalMode::Network, false, "delete", true},
        JournalCase{"SettingForcesWalOnAMarkedFile", Before::MarkedByRed, JournalMode::Wal, true, "wal",
                    true},
        JournalCase{"ToolsNeitherReadNorSetTheMark", Before::Template, JournalMode::Delete, true, "delete",
                    false},
        JournalCase{"ToolsKeepTheMark", Before::MarkedByRed, JournalMode::Delete, false, "delete", true},
        JournalCase{"ToolOverTheNetworkTurnsBackAFileLeftInWal", Before::LeftInWal, JournalMode::Delete, true,
                    "delete", false}),
    [](const testing::TestParamInfo<JournalCase>& info) { return std::string(info.param.name); });

TEST_F(JournalDecision, ANetworkWorkstationThatCannotSetTheMarkDoesNotOpen) {
    Connection writer;
    ASSERT_TRUE(writer.open(options(JournalMode::Delete)).ok());
    ASSERT_EQ(sqlite3_exec(writer.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    ConnectionOptions network = options(JournalMode::Network);
    network.busyTimeoutMs = 100;
    Connection connection;
    const Status opened = connection.open(network);
    EXPECT_TRUE(isLock(opened)) << opened.description().toStdString();
    EXPECT_FALSE(isNetworkRefusal(opened)) << "the file is not in WAL: it is only busy";
    EXPECT_FALSE(connection.isOpen());

    ASSERT_EQ(sqlite3_exec(writer.handle(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    writer.close();
    EXPECT_FALSE(markedNow());
}

// A copy or a new password works on the whole file, header included.
enum class WholeFile { OnlineCopy, NewPassword };

class MarkedFile : public JournalDecision, public testing::WithParamInterface<WholeFile> {};

TEST_P(MarkedFile, KeepsItsMarkThrough) {
    prepare(Before::MarkedByRed);
    Connection source;
    ASSERT_TRUE(source.open(options(JournalMode::Delete)).ok());
    ConnectionOptions result = options(JournalMode::Delete);
    if (GetParam() == WholeFile::OnlineCopy) {
        result.path = QDir(database.folder()).filePath(QStringLiteral("Copia.dat"));
        result.createIfMissing = true;
        Connection copy;
        ASSERT_TRUE(copy.open(result).ok());
        ASSERT_TRUE(copyDatabase(source, copy).ok());
    } else {
        const QString newPassword = QStringLiteral("otra contraseña");
        result.password = newPassword;
        ASSERT_TRUE(changePassword(source, newPassword).ok());
    }
    source.close();

    Connection reopened;
    ASSERT_TRUE(reopened.open(result).ok());
    EXPECT_TRUE(reachedOverNetwork(reopened));
}

INSTANTIATE_TEST_SUITE_P(Operations, MarkedFile,
                         testing::Values(WholeFile::OnlineCopy, WholeFile::NewPassword));

TEST(NetworkFileSystem, ATemporaryFolderIsOnThisComputer) {
    EXPECT_FALSE(onNetworkFileSystem(QDir::tempPath()));
}

} // namespace
