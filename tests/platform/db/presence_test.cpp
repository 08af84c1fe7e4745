// What an open that fails leaves beside the file: the presence file it made goes with it, while one that was
// there before, or that another connection announces itself on by then, stays.
#include <db/connection.h>
#include <db/presence.h>
#include <support/temporary_database.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace dovra;
using namespace dovra::db;

namespace {

enum class Before {
    NotADatabase,         // a file of other bytes
    WrongPassword,        // a database, opened with another password
    PresenceFileThere,    // a file of other bytes whose presence file is there already
    AnnouncedOnMeanwhile, // another connection announces itself on the file the failed open made
};

struct LeftoverCase {
    const char* name;
    Before before;
    bool presenceAfter;
};

void PrintTo(const LeftoverCase& c, std::ostream* out) {
    *out << c.name;
}

ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

class FailedOpen : public testing::TestWithParam<LeftoverCase> {
protected:
    void SetUp() override { presence::announceConnections(); }

    QString noise() const {
        const QString path = folder.filePath(QStringLiteral("ruido.dat"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes(8192, '\0');
        for (int i = 0; i < bytes.size(); ++i) {
            bytes[i] = char((i * 7919 + 13) % 251);
        }
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    test::TemporaryDatabase database;
};

TEST_P(FailedOpen, RemovesOnlyThePresenceFileItMadeThatNobodyHolds) {
    const LeftoverCase& c = GetParam();
    ConnectionOptions options = database.options();
    if (c.before == Before::WrongPassword) {
        options.password = QStringLiteral("otra contraseña");
    } else {
        options.path = noise();
    }
    const QString presenceFile = presence::presenceFile(options.path);
    if (c.before == Before::PresenceFileThere) {
        QFile there(presenceFile);
        ASSERT_TRUE(there.open(QIODevice::WriteOnly));
    }
    const ino_t inodeBefore = inodeOf(presenceFile);

    if (c.before == Before::AnnouncedOnMeanwhile) {
        // The failed open's steps one by one: its connection made the presence file, another announced
        // itself on it, and only then did the failed one close.
        const QByteArray path = QFile::encodeName(options.path);
        sqlite3* failed = nullptr;
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.constData(), &failed, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_open_v2(path.constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        presence::withdraw(failed);
        sqlite3_close_v2(failed);
        EXPECT_TRUE(QFileInfo::exists(presenceFile)) << "removed under the other connection";
        sqlite3_close_v2(other);
    } else {
        Connection connection;
        const Status status = connection.open(options);
        EXPECT_FALSE(status.ok());
    }

    EXPECT_EQ(QFileInfo::exists(presenceFile), c.presenceAfter);
    if (inodeBefore != 0) {
        EXPECT_EQ(inodeOf(presenceFile), inodeBefore) << "the presence file that was there is the same";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, FailedOpen,
    testing::Values(LeftoverCase{"NotADatabase", Before::NotADatabase, false},
                    LeftoverCase{"WrongPassword", Before::WrongPassword, false},
                    LeftoverCase{"PresenceFileThere", Before::PresenceFileThere, true},
                    LeftoverCase{"AnnouncedOnMeanwhile", Before::AnnouncedOnMeanwhile, true}),
    [](const testing::TestParamInfo<LeftoverCase>& info) { return std::string(info.param.name); });

// After a failed open removed the presence file it made, the next connection makes it again and keeps a
// replacement out while it is open, and the file stays once it closes.
TEST(SucceededOpen, KeepsAPresenceFileMadeAfterAFailedOneRemovedItsOwn) {
    presence::announceConnections();
    test::TemporaryDatabase database;
    const QString presenceFile = presence::presenceFile(database.path());
    ConnectionOptions wrong = database.options();
    wrong.password = QStringLiteral("otra contraseña");
    Connection connection;
    EXPECT_FALSE(connection.open(wrong).ok());
    ASSERT_FALSE(QFileInfo::exists(presenceFile));

    database.open(connection);
    EXPECT_TRUE(QFileInfo::exists(presenceFile));
    {
        const presence::ExclusiveUse replacement(database.path());
        EXPECT_EQ(replacement.outcome(), presence::ExclusiveUse::Outcome::InUse);
    }
    connection.close();
    EXPECT_TRUE(QFileInfo::exists(presenceFile));
    const presence::ExclusiveUse replacement(database.path());
    EXPECT_TRUE(replacement.granted()) << replacement.detail().toStdString();
}

} // namespace
