/*
 * Checks that archives pass in both directions between this library and other zip programs.
 * OtherTools runs the installed zip and unzip on files in a temporary folder: unzip reads what
 * compressFile wrote, and extractArchive reads what zip wrote. ArchivesOfOtherPrograms covers kept
 * archives with encryption or password encodings that need no installed tool. ScriptedPrompt
 * stands in for the user, giving prepared answers and recording which entry was asked about. The
 * last test changes one encrypted byte to see that the change is noticed.
 */
#include "zip_fixture.h"
#include <support/patience.h>
#include <zip/compress.h>
#include <zip/extract.h>

#include <QProcess>
#include <QStandardPaths>

using namespace dovra;
using namespace dovra::test;

namespace {

// Its 26 bytes are the plain text for the tools; repeated 40 times they make the 1040 bytes that
// the kept archives hold.
const QByteArray kContent = "Copia de la base de datos\n";
// What every archive kept with the tests holds as Dovra.dat.
const QByteArray kFixtureContent = kContent.repeated(40);

// Runs one of the standard zip tools in `folder`; its standard output, or a null array when it failed.
QByteArray run(const QString& tool, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStandardPaths::findExecutable(tool), arguments);
    // waitForFinished is false both when the tool could not start and when it ran out of time, so
    // the exit status is looked at only after a real end. The failure is recorded here, which lets
    // callers that ignore the output still fail their test.
    if (!process.waitForFinished(dovra::test::kPatienceMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
        return {};
    }
    const QByteArray output = process.readAllStandardOutput();
    // A tool that succeeds without printing must not look like a failed one, so a null array
    // becomes an empty one that is not null.
    return output.isNull() ? QByteArray("") : output;
}

class OtherTools : public ZipTest {
protected:
    void SetUp() override {
        for (const char* tool : {"zip", "unzip"}) {
            if (QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty()) {
                // A skip in SetUp returns at once and keeps the test body from running, so a
                // machine without the tools reports a skip and not a failure.
                GTEST_SKIP() << tool << " is not installed";
            }
        }
        target = makeFolder(QStringLiteral("destino"));
        // The files lie directly in the root, where run starts the tools, so zip stores them under
        // bare names without folders.
        writeFile(path(QStringLiteral("Dovra.dat")), kContent);
        writeFile(path(QStringLiteral("notas.txt")), "nota");
    }

    QString target;
};

TEST_F(OtherTools, UnzipReadsOurArchives) {
    // The null password makes a plain archive, and the last one adds a letter outside ASCII, where
    // both programs must agree on the bytes. The rounds share one path, so compressFile also has
    // to replace an earlier archive.
    for (const QString& password : {QString(), QStringLiteral("secreto"), QStringLiteral("contraseña")}) {
        const QString archive = path(QStringLiteral("copia.zip"));
        ASSERT_TRUE(zip::compressFile(path(QStringLiteral("Dovra.dat")), archive, password).ok());
        // Zip encryption covers the data and not the names, so the listing needs no password even
        // for the encrypted archives.
        EXPECT_EQ(run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive}, root.path()), "Dovra.dat\n");
        const QStringList passwordArguments =
            password.isEmpty() ? QStringList() : QStringList{QStringLiteral("-P"), password};
        // The option -p sends the bare content to standard output without messages, which allows
        // an exact comparison.
        EXPECT_EQ(run(QStringLiteral("unzip"), passwordArguments + QStringList{QStringLiteral("-p"), archive},
                      root.path()),
                  kContent)
            << password.toStdString();
    }
}

TEST_F(OtherTools, ArchivesOfZipWithAPasswordExtract) {
    const QString archive = path(QStringLiteral("zip.zip"));
    run(QStringLiteral("zip"),
        {QStringLiteral("-q"), QStringLiteral("-P"), QStringLiteral("secreto"), archive,
         QStringLiteral("Dovra.dat"), QStringLiteral("notas.txt")},
        root.path());

    ScriptedPrompt wrong{{QStringLiteral("otra")}, {}};
    // When no entry opens, the status is kBadPassword and the target stays empty, without
    // half-decrypted files.
    EXPECT_EQ(zip::extractArchive(archive, target, wrong.prompt()).number(), zip::status::kBadPassword);
    EXPECT_TRUE(contents(target).isEmpty());

    // One password opens both entries: the user is asked once.
    ScriptedPrompt right{{QStringLiteral("secreto")}, {}};
    ASSERT_TRUE(zip::extractArchive(archive, target, right.prompt()).ok());
    // The name recorded is that of the first encrypted entry; notas.txt is missing because the
    // earlier answer was used again.
    EXPECT_EQ(right.asked, QStringList{QStringLiteral("Dovra.dat")});
    EXPECT_EQ(readFile(QDir(target).filePath(QStringLiteral("Dovra.dat"))), kContent);
    EXPECT_EQ(readFile(QDir(target).filePath(QStringLiteral("notas.txt"))), "nota");
}

TEST_F(OtherTools, WithoutThePasswordOnlyThePlainEntriesExtract) {
    const QString archive = path(QStringLiteral("mixto.zip"));
    run(QStringLiteral("zip"), {QStringLiteral("-q"), archive, QStringLiteral("notas.txt")}, root.path());
    // zip adds to an archive that already exists, so this second run leaves one plain and one
    // encrypted entry in the same file.
    run(QStringLiteral("zip"),
        {QStringLiteral("-q"), QStringLiteral("-P"), QStringLiteral("secreto"), archive,
         QStringLiteral("Dovra.dat")},
        root.path());

    // Without prepared answers the prompt acts as a user who gives no password. The plain entry is
    // still extracted, hence kPartlyExtracted; the aes_cancelled case below has nothing plain to
    // extract and ends as kBadPassword.
    ScriptedPrompt cancelled;
    EXPECT_EQ(zip::extractArchive(archive, target, cancelled.prompt()).number(),
              zip::status::kPartlyExtracted);
    EXPECT_EQ(contents(target), QStringList{QStringLiteral("notas.txt")});
}

// A null password means that the prompt gives none: right for plain.zip, a cancelled question for
// aes256.zip.
struct FixtureCase {
    const char* label;
    const char* archive;
    QString password;
    int status;
};

void PrintTo(const FixtureCase& c, std::ostream* out) {
    *out << c.label;
}

class ArchivesOfOtherPrograms : public ZipTest, public testing::WithParamInterface<FixtureCase> {};

TEST_P(ArchivesOfOtherPrograms, ExtractWithTheirPassword) {
    const FixtureCase& c = GetParam();
    const QString target = makeFolder(QStringLiteral("destino"));
    ScriptedPrompt prompt{{c.password}, {}};
    const zip::Status result =
        zip::extractArchive(archiveFixture(QString::fromUtf8(c.archive)), target, prompt.prompt());
    EXPECT_EQ(result.number(), c.status) << result.description().toStdString();
    // The folder is compared in failing cases too, so a file left over from a failed decryption
    // would show.
    EXPECT_EQ(contents(target),
              c.status == zip::status::kOk ? QStringList{QStringLiteral("Dovra.dat")} : QStringList());
    if (c.status == zip::status::kOk) {
        EXPECT_EQ(readFile(QDir(target).filePath(QStringLiteral("Dovra.dat"))), kFixtureContent);
    }
}

// aes256.zip: 7z a -tzip -mem=AES256 -psecreto (deflated); aes128_stored.zip: the same with -mx0 -mem=AES128;
// ansi_password.zip: zip -P with "contraseña" as Windows-1252 bytes, as archives made on Windows hold it;
// zipcrypto.zip: zip -P secreto; plain.zip: zip without a password.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ArchivesOfOtherPrograms,
    testing::Values(
        FixtureCase{"aes", "aes256.zip", QStringLiteral("secreto"), zip::status::kOk},
        FixtureCase{"aes_wrong_password", "aes256.zip", QStringLiteral("Secreto"), zip::status::kBadPassword},
        FixtureCase{"aes_stored", "aes128_stored.zip", QStringLiteral("secreto"), zip::status::kOk},
        FixtureCase{"aes_cancelled", "aes256.zip", QString(), zip::status::kBadPassword},
        FixtureCase{"windows_password", "ansi_password.zip", QStringLiteral("contraseña"), zip::status::kOk},
        FixtureCase{"windows_password_wrong", "ansi_password.zip", QStringLiteral("contrasena"),
                    zip::status::kBadPassword},
        FixtureCase{"zipcrypto", "zipcrypto.zip", QStringLiteral("secreto"), zip::status::kOk},
        FixtureCase{"no_password", "plain.zip", QString(), zip::status::kOk}));

TEST_F(ZipTest, TamperedAesDataIsCaughtByItsAuthenticationCode) {
    // A stored entry decrypts to data of the right size whatever its bytes: only the code shows the change.
    QByteArray bytes = readFile(archiveFixture(QStringLiteral("aes128_stored.zip")));
    // Reads a little-endian number of 16 bits. The casts to quint8 keep bytes above 127 from
    // turning negative.
    const auto field = [&](int offset) {
        return int(quint8(bytes[offset])) | int(quint8(bytes[offset + 1])) << 8;
    };
    // Offsets 26 and 28 of the local header hold the lengths of the name and the extra field.
    // AES-128 uses a salt of 8 bytes, followed by 2 for the verifier. With the 9 bytes of
    // Dovra.dat and an extra field of 11, for example, the data would start at 30 + 9 + 11 + 10 =
    // 60.
    const int encryptedData =
        30 + field(26) + field(28) + 8 + 2; // after the header, the salt and the verifier
    // Byte 100 is well inside the 1040 bytes of content, so the salt, the verifier and the code at
    // the end stay as they were and the password itself still passes its first check.
    bytes[encryptedData + 100] = char(bytes[encryptedData + 100] ^ 0x01);
    const QString archive = path(QStringLiteral("alterado.zip"));
    writeFile(archive, bytes);
    const QString target = makeFolder(QStringLiteral("destino"));

    ScriptedPrompt prompt{{QStringLiteral("secreto")}, {}};
    // A failed authentication code is reported like a wrong password, though the password here is
    // right, and the decrypted data must not stay in the folder.
    EXPECT_EQ(zip::extractArchive(archive, target, prompt.prompt()).number(), zip::status::kBadPassword);
    EXPECT_TRUE(contents(target).isEmpty());
}

} // namespace
