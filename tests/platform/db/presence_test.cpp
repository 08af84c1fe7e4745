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

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// The presence file's permissions: one a connection or a replacement makes takes the database's own,
// whatever the umask; a file already under its name keeps its own, even when the name is a second one of
// another file (a hard link), whose permissions are that file's.
struct PresenceModeCase {
    const char* name;
    mode_t linkedFile; // 0: nothing under the presence file's name beforehand
    bool replacement;  // the presence file's lock taken alone, as a replacement does; else a connection
};

void PrintTo(const PresenceModeCase& c, std::ostream* out) {
    *out << c.name;
}

class PresenceFileMode : public testing::TestWithParam<PresenceModeCase> {
protected:
    void SetUp() override { presence::announceConnections(); }
};

TEST_P(PresenceFileMode, IsSetOnlyOnAFileTheOpenMade) {
    test::TemporaryDatabase database;
    ASSERT_TRUE(QFile::setPermissions(database.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ReadGroup | QFile::WriteGroup));
    const QString presenceFile = presence::presenceFile(database.path());
    QFile::remove(presenceFile);
    QTemporaryDir folder;
    const QString linked = folder.filePath(QStringLiteral("otro"));
    if (GetParam().linkedFile != 0) {
        QFile other(linked);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.close();
        ASSERT_EQ(::chmod(QFile::encodeName(linked).constData(), GetParam().linkedFile), 0);
        ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(presenceFile).constData()),
                  0);
    }
    const mode_t earlierMask = ::umask(077);
    if (GetParam().replacement) {
        const presence::ExclusiveUse use(database.path());
        EXPECT_TRUE(use.granted()) << use.detail().toStdString();
    } else {
        Connection connection;
        database.open(connection);
    }
    ::umask(earlierMask);

    EXPECT_EQ(modeOf(database.path()), 0660u);
    EXPECT_EQ(modeOf(presenceFile), GetParam().linkedFile != 0 ? GetParam().linkedFile : 0660u);
    if (GetParam().linkedFile != 0) {
        EXPECT_EQ(modeOf(linked), GetParam().linkedFile);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PresenceFileMode,
                         testing::Values(PresenceModeCase{"MadeByAConnection", 0, false},
                                         PresenceModeCase{"MadeByAReplacement", 0, true},
                                         PresenceModeCase{"LinkToAnOwnerOnlyFile", 0600, false},
                                         PresenceModeCase{"LinkToAProgram", 0755, true},
                                         PresenceModeCase{"LinkToAReadOnlyFile", 0444, false},
                                         PresenceModeCase{"LinkToAGroupReadFile", 0640, true}),
                         [](const testing::TestParamInfo<PresenceModeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
