/*
 * Backs up a file into a zip archive and restores it through the zip module, with and without
 * passwords, and makes both halves fail on purpose. The shared fixture writes a made-up database
 * and prepares separate folders for source, archive and restored copy, but each test creates the
 * archive itself. Results are judged by the status returned and by what is then on disk: folder
 * listings include hidden names, so a temporary file left by a failed or finished run shows up as
 * an extra entry.
 */
#include "zip_fixture.h"
#include <zip/compress.h>
#include <zip/extract.h>

#include <QFileInfo>
#include <QRandomGenerator>

using namespace dovra;
using namespace dovra::test;

namespace {

// Compressible but not trivial, like a database file: runs of a few values.
QByteArray databaseBytes(int size = 200'000) {
    // The fixed seed keeps the test data repeatable from run to run.
    QRandomGenerator random(31);
    QByteArray bytes;
    while (bytes.size() < size) {
        // Each run is 1 to 39 bytes long, since bounded excludes its upper end, of a value from 0
        // to 7.
        bytes.append(random.bounded(1, 40), char(random.bounded(8)));
    }
    // The last run can overshoot by up to 38 bytes: from 199,999 a run of 39 reaches 200,038, so
    // the excess is cut off.
    bytes.truncate(size);
    return bytes;
}

class Backup : public ZipTest {
protected:
    void SetUp() override {
        // path() only composes names, so it can be called before the folders exist. The folders
        // must still be made before writeFile, which creates no parent folder.
        database = path(QStringLiteral("datos/Dovra.dat"));
        archive = path(QStringLiteral("copias/Dovra20240131.zip"));
        restored = makeFolder(QStringLiteral("restaurada"));
        makeFolder(QStringLiteral("datos"));
        makeFolder(QStringLiteral("copias"));
        writeFile(database, bytes);
    }

    // Initialised with the test object, so it is ready when SetUp writes it to disk, and const so
    // that tests can compare against it after overwriting the file.
    const QByteArray bytes = databaseBytes();
    QString database;
    QString archive;
    QString restored;
};

struct PasswordCase {
    const char* label;
    QString password;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// PasswordCase. It makes a failed case print its label instead of raw bytes.
void PrintTo(const PasswordCase& c, std::ostream* out) {
    *out << c.label;
}

class PasswordRoundTrip : public Backup, public testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordRoundTrip, RestoresTheFileOnlyWithItsPassword) {
    const QString password = GetParam().password;
    const zip::Status written = zip::compressFile(database, archive, password);
    ASSERT_TRUE(written.ok()) << written.description().toStdString();

    // The script holds a single answer, so a second question would get an empty text.
    ScriptedPrompt right{{password}, {}};
    const zip::Status extracted = zip::extractArchive(archive, restored, right.prompt());
    ASSERT_TRUE(extracted.ok()) << extracted.description().toStdString();
    EXPECT_EQ(readFile(QDir(restored).filePath(QStringLiteral("Dovra.dat"))), bytes);
    EXPECT_EQ(contents(restored), QStringList{QStringLiteral("Dovra.dat")});
    // An archive written without a password must not ask at all; an encrypted one asks once,
    // naming the entry.
    EXPECT_EQ(right.asked, password.isEmpty() ? QStringList() : QStringList{QStringLiteral("Dovra.dat")});
    if (password.isEmpty()) {
        return;
    }

    const QString elsewhere = makeFolder(QStringLiteral("otra"));
    // The right password with one letter more, such as "secretox" for "secreto". One question in
    // all means a wrong answer is not followed by another try.
    ScriptedPrompt wrong{{password + QStringLiteral("x")}, {}};
    EXPECT_EQ(zip::extractArchive(archive, elsewhere, wrong.prompt()).number(), zip::status::kBadPassword);
    EXPECT_EQ(wrong.asked.size(), 1);
    // With no answers in its script the prompt returns an empty text, which stands for a cancelled
    // question. A null prompt, below, must end with the same status.
    ScriptedPrompt cancelled;
    EXPECT_EQ(zip::extractArchive(archive, elsewhere, cancelled.prompt()).number(),
              zip::status::kBadPassword);
    EXPECT_EQ(zip::extractArchive(archive, elsewhere, nullptr).number(), zip::status::kBadPassword);
    // Checked once after the three failures, as they share the folder and none may leave anything
    // in it.
    EXPECT_TRUE(contents(elsewhere).isEmpty()) << contents(elsewhere).join(u' ').toStdString();
}

// The Spanish password has letters outside ASCII, the Cyrillic one has none that Windows-1252 can
// hold, and the last is 1,001 characters long with its only non-ASCII letter at the very end,
// where a cut would lose it.
INSTANTIATE_TEST_SUITE_P(
    Passwords, PasswordRoundTrip,
    testing::Values(PasswordCase{"none", QString()}, PasswordCase{"ascii", QStringLiteral("secreto")},
                    PasswordCase{"spanish", QStringLiteral("contraseña Ñandú 5€")},
                    PasswordCase{"outside_windows_1252", QStringLiteral("пароль")},
                    PasswordCase{"far_longer_than_any_buffer", QString(1000, u'k') + QStringLiteral("ñ")}));

TEST_F(Backup, WrongPasswordsNeverExtractAnything) {
    // The traditional encryption checks a password against a single byte, so among this many wrong
    // passwords some pass that check and are caught only by the data's own checks.
    writeFile(database, "Copia de la base de datos\n");
    ASSERT_TRUE(zip::compressFile(database, archive, QStringLiteral("secreto")).ok());
    // A one-byte check lets about 1 wrong password in 256 through, so 2,000 tries should give
    // around 8 that reach the later checks. Far fewer tries could pass without testing those.
    for (int i = 0; i < 2000; ++i) {
        const QString wrong = QStringLiteral("clave%1").arg(i);
        const zip::Status result =
            zip::extractArchive(archive, restored, [&](const QString&) { return wrong; });
        // Stops at the first failure, because the folder is shared by all the tries and a file
        // left by one would fail the rest too.
        ASSERT_EQ(result.number(), zip::status::kBadPassword) << wrong.toStdString();
        ASSERT_TRUE(contents(restored).isEmpty()) << wrong.toStdString();
    }
}

TEST_F(Backup, TheEntryIsNamedAfterTheFileOrAsAsked) {
    ASSERT_TRUE(zip::compressFile(database, archive, QString()).ok());
    QList<zip::ArchiveFile> files;
    ASSERT_TRUE(zip::listArchiveFiles(archive, &files).ok());
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].name, QStringLiteral("Dovra.dat"));
    EXPECT_EQ(files[0].size, quint64(bytes.size()));

    // A live database is first copied aside; the archive still names the database file.
    const QString copy = path(QStringLiteral("datos/copia-en-curso.tmp"));
    writeFile(copy, bytes);
    // The fourth argument sets the entry's name; without it the entry would be expected to carry
    // the name of the file on disk, as in the first half.
    ASSERT_TRUE(
        zip::compressFile(copy, archive, QStringLiteral("secreto"), QStringLiteral("Dovra.dat")).ok());
    // The list still holds the entry from the first call, so a size of 1 also shows that listing
    // replaces its contents. No password is given: names can be read from an encrypted archive.
    ASSERT_TRUE(zip::listArchiveFiles(archive, &files).ok());
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].name, QStringLiteral("Dovra.dat"));
}

TEST_F(Backup, ASecondBackupReplacesTheArchive) {
    ASSERT_TRUE(zip::compressFile(database, archive, QStringLiteral("primera")).ok());
    writeFile(database, "segunda copia");
    ASSERT_TRUE(zip::compressFile(database, archive, QString()).ok());
    // The null prompt succeeds only if the unencrypted second backup has fully taken the place of
    // the encrypted first one.
    ASSERT_TRUE(zip::extractArchive(archive, restored, nullptr).ok());
    EXPECT_EQ(readFile(QDir(restored).filePath(QStringLiteral("Dovra.dat"))), "segunda copia");
    EXPECT_EQ(contents(path(QStringLiteral("copias"))), QStringList{QStringLiteral("Dovra20240131.zip")});
}

struct BackupFailure {
    const char* label;
    const char* file;    // relative to the test folder, or absolute
    const char* archive; // relative to the test folder
    QString password;
    int status;
};

void PrintTo(const BackupFailure& c, std::ostream* out) {
    *out << c.label;
}

// Each case starts from a good archive, which the failing backup must leave byte for byte as it
// was.
class FailedBackup : public Backup, public testing::WithParamInterface<BackupFailure> {};

TEST_P(FailedBackup, LeavesThePreviousArchiveAndNoTemporaryFile) {
    const BackupFailure& c = GetParam();
    ASSERT_TRUE(zip::compressFile(database, archive, QString()).ok());
    const QByteArray previous = readFile(archive);
    // filePath returns an absolute name unchanged, so "/proc/self/mem" stays itself while the
    // others land in the test folder.
    const QString file = QDir(root.path()).filePath(QString::fromUtf8(c.file));

    const zip::Status result = zip::compressFile(file, path(QString::fromUtf8(c.archive)), c.password);
    EXPECT_EQ(result.number(), c.status) << result.description().toStdString();
    EXPECT_EQ(readFile(archive), previous);
    EXPECT_EQ(contents(path(QStringLiteral("copias"))), QStringList{QStringLiteral("Dovra20240131.zip")});
}

// The read error relies on Linux, where /proc/self/mem opens but cannot be read from its start.
// The password with a NUL is built with an explicit length of 3; without it the text would end at
// the NUL and be a plain "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedBackup,
    testing::Values(
        BackupFailure{"missing_file",
                      "datos/no-existe.dat",
                      "copias/Dovra20240131.zip",
                      {},
                      zip::status::kFileNotReadable},
        BackupFailure{
            "folder_instead_of_file", "datos", "copias/Dovra20240131.zip", {}, zip::status::kFileNotReadable},
        // Fails while the archive is being written: the temporary archive is already there.
        BackupFailure{"read_error_midway",
                      "/proc/self/mem",
                      "copias/Dovra20240131.zip",
                      {},
                      zip::status::kFileNotReadable},
        BackupFailure{"nul_in_password", "datos/Dovra.dat", "copias/Dovra20240131.zip",
                      QString::fromUtf8("a\0b", 3), zip::status::kBadParameters},
        BackupFailure{"missing_destination_folder",
                      "datos/Dovra.dat",
                      "no-existe/Dovra.zip",
                      {},
                      zip::status::kArchiveNotCreated}));

TEST_F(Backup, ExtractionReplacesAFileOfTheSameNameKeepingItsPermissions) {
    ASSERT_TRUE(zip::compressFile(database, archive, QString()).ok());
    const QString existing = QDir(restored).filePath(QStringLiteral("Dovra.dat"));
    writeFile(existing, "base de datos anterior");
    // Group access is the part worth checking: a file newly created in place of the old one would
    // normally not get group write.
    const QFile::Permissions shared =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(existing, shared));

    ASSERT_TRUE(zip::extractArchive(archive, restored, nullptr).ok());
    EXPECT_EQ(readFile(existing), bytes);
    // On Unix, Qt also reports the current user's own rights as ReadUser and WriteUser. They were
    // not part of what was set, so they are masked out before comparing.
    EXPECT_EQ(QFile::permissions(existing) & ~(QFile::ReadUser | QFile::WriteUser), shared);
    EXPECT_EQ(contents(restored), QStringList{QStringLiteral("Dovra.dat")});
}

TEST_F(Backup, ALinkAtTheDestinationIsReplacedNeverFollowed) {
    ASSERT_TRUE(zip::compressFile(database, archive, QString()).ok());
    const QString outside = path(QStringLiteral("fuera.txt"));
    writeFile(outside, "no se toca");
    const QString link = QDir(restored).filePath(QStringLiteral("Dovra.dat"));
    ASSERT_TRUE(QFile::link(outside, link));

    ASSERT_TRUE(zip::extractArchive(archive, restored, nullptr).ok());
    // The link's target must keep its text: writing through the link would have put the database
    // there, outside the chosen folder.
    EXPECT_EQ(readFile(outside), "no se toca");
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(link), bytes);
}

TEST_F(Backup, ExtractionNeedsAnExistingFolder) {
    ASSERT_TRUE(zip::compressFile(database, archive, QString()).ok());
    // The destination has to exist beforehand; extraction reports a write failure and does not
    // create it.
    EXPECT_EQ(zip::extractArchive(archive, path(QStringLiteral("no-existe")), nullptr).number(),
              zip::status::kWriteFailed);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("no-existe"))));
}

} // namespace
