/*
 * Gives the extractor archives that lie, point outside the target folder or are damaged, and
 * checks both the status and what is on disk afterwards. The Extraction fixture prepares a target
 * with one earlier file in it, and the tests compare the folder's listing with that state. Hostile
 * entries come from handmadeArchive or from kept fixtures; damaged archives start as sound ones
 * made by compressFile and are then altered. The tables hold the cases, and one test body runs
 * each table.
 */
#include "handmade_archive.h"
#include "zip_fixture.h"
#include <zip/compress.h>
#include <zip/extract.h>

#include <limits>
#include <sys/stat.h>

using namespace dovra;
using namespace dovra::test;

namespace {

constexpr quint32 kRegularFile = S_IFREG | 0644;

class Extraction : public ZipTest {
protected:
    void SetUp() override {
        // The target lies two levels down, so a step to the parent lands in carpeta, still inside
        // the test's own folder, where outsideTarget can see it.
        target = makeFolder(QStringLiteral("carpeta/destino"));
        // With a file already there, the tests also notice a failed extraction that clears the
        // folder or removes what it held.
        writeFile(QDir(target).filePath(QStringLiteral("previo.txt")), "previo");
    }

    QString archiveOf(const QList<HandmadeEntry>& entries) {
        const QString archive = path(QStringLiteral("carpeta/archivo.zip"));
        writeFile(archive, handmadeArchive(entries));
        return archive;
    }

    // Everything in the test folder outside the target, so a file written outside it shows.
    QStringList outsideTarget() const {
        // The folders looked at are the target's parent and the test's root. For an entry
        // a/../../x, the path from the target ends at carpeta/x, so a wrongly written file would
        // appear in the first listing.
        return contents(path(QStringLiteral("carpeta"))) + contents(root.path());
    }

    QString target;
};

// The status is the number that extractArchive must report. Options left out keep the extractor's
// default limits, so a case that sets its own cap tests the cap and the others do not depend on
// it.
struct HostileCase {
    const char* label;
    QList<HandmadeEntry> entries;
    int status;
    QStringList files; // what the target folder holds afterwards
    zip::ExtractOptions options = {};
};

// GoogleTest finds this by the type's namespace and prints the label for a case, in place of the
// bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.label;
}

const QStringList kUntouched{QStringLiteral("previo.txt")};

class EntryChecks : public Extraction, public testing::WithParamInterface<HostileCase> {};

TEST_P(EntryChecks, WriteOnlyPlainFilesInsideTheFolder) {
    const HostileCase& c = GetParam();
    const QString archive = archiveOf(c.entries);
    // The listing must come after the archive is written: the archive itself lies in carpeta and
    // would otherwise count as a change.
    const QStringList before = outsideTarget();

    const zip::Status result = zip::extractArchive(archive, target, nullptr, c.options);
    EXPECT_EQ(result.number(), c.status) << result.description().toStdString();
    EXPECT_EQ(contents(target), c.files);
    EXPECT_EQ(outsideTarget(), before);
    // Listing must refuse the same archives under the same options, so a caller that lists before
    // extracting gets the same answer.
    if (c.status == zip::status::kRefusedEntry) {
        QList<zip::ArchiveFile> files;
        EXPECT_EQ(zip::listArchiveFiles(archive, &files, c.options).number(), zip::status::kRefusedEntry);
    }
}

// The size cases depend on which check comes first. Under a cap of 1000, one entry of 2000 bytes
// is refused, and so are two of 600, since the cap applies to their sum of 1200. A declared 1 <<
// 40 bytes is refused by the default cap. The case with 1 << 50 lifts the cap to the largest
// number, so the entry gets as far as the disk and fails there as kWriteFailed. Sizes within the
// cap that disagree with the data end as kCorrupt.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryChecks,
    testing::Values(
        HostileCase{"parent_step", {{"../x", "fuera"}}, zip::status::kRefusedEntry, kUntouched},
        HostileCase{
            "parent_step_inside_path", {{"a/../../x", "fuera"}}, zip::status::kRefusedEntry, kUntouched},
        HostileCase{
            "parent_step_with_backslashes", {{"..\\x", "fuera"}}, zip::status::kRefusedEntry, kUntouched},
        HostileCase{"absolute_path", {{"/tmp/x", "fuera"}}, zip::status::kRefusedEntry, kUntouched},
        HostileCase{"drive_letter", {{"C:x", "fuera"}}, zip::status::kRefusedEntry, kUntouched},
        HostileCase{"dot_name", {{"a/.", "fuera"}}, zip::status::kRefusedEntry, kUntouched},
        HostileCase{"symbolic_link",
                    {{"previo.txt", "/etc/passwd", S_IFLNK | 0777}},
                    zip::status::kRefusedEntry,
                    kUntouched},
        HostileCase{"named_pipe", {{"tuberia", "", S_IFIFO | 0644}}, zip::status::kRefusedEntry, kUntouched},
        // One bad entry refuses the archive before its good entries are written.
        HostileCase{"good_then_bad",
                    {{"bueno.txt", "bueno"}, {"../x", "fuera"}},
                    zip::status::kRefusedEntry,
                    kUntouched},
        HostileCase{"folders_dropped",
                    {{"copias/", "", S_IFDIR | 0755},
                     {"copias/2024/uno.txt", "uno", kRegularFile},
                     {"dos.txt", "dos"},
                     {"a\\b\\tres.txt", "tres"}},
                    zip::status::kOk,
                    {QStringLiteral("dos.txt"), QStringLiteral("previo.txt"), QStringLiteral("tres.txt"),
                     QStringLiteral("uno.txt")}},
        HostileCase{"same_name_replaces", {{"previo.txt", "nuevo"}}, zip::status::kOk, kUntouched},
        HostileCase{"only_folders", {{"copias/", ""}}, zip::status::kNothingToExtract, kUntouched},
        HostileCase{"no_entries", {}, zip::status::kNothingToExtract, kUntouched},
        HostileCase{"declares_more_than_its_data",
                    {{"x.dat", "0123456789", std::nullopt, 20}},
                    zip::status::kCorrupt,
                    kUntouched},
        HostileCase{"holds_more_than_it_declares",
                    {{"x.dat", QByteArray(100'000, 'a'), std::nullopt, 10}},
                    zip::status::kCorrupt,
                    kUntouched},
        HostileCase{"declares_a_terabyte",
                    {{"x.dat", "poco", std::nullopt, quint64(1) << 40}},
                    zip::status::kRefusedEntry,
                    kUntouched},
        HostileCase{"over_the_cap",
                    {{"x.dat", QByteArray(2000, 'a')}},
                    zip::status::kRefusedEntry,
                    kUntouched,
                    {1000}},
        HostileCase{"over_the_cap_together",
                    {{"x.dat", QByteArray(600, 'a')}, {"y.dat", QByteArray(600, 'b')}},
                    zip::status::kRefusedEntry,
                    kUntouched,
                    {1000}},
        HostileCase{"no_room_on_disk",
                    {{"x.dat", "poco", std::nullopt, quint64(1) << 50}},
                    zip::status::kWriteFailed,
                    kUntouched,
                    {std::numeric_limits<quint64>::max()}}));

TEST_F(Extraction, ArchivesOfOtherToolsWithHostileEntriesAreRefused) {
    // These archives have headers written by real tools, so the refusal does not depend on how
    // handmadeArchive fills its fields.
    for (const char* name : {"parent_path.zip", "symlink.zip"}) {
        const zip::Status result =
            zip::extractArchive(archiveFixture(QString::fromUtf8(name)), target, nullptr);
        EXPECT_EQ(result.number(), zip::status::kRefusedEntry) << name;
        EXPECT_EQ(contents(target), kUntouched) << name;
    }
}

TEST_F(Extraction, FoldersOfOtherToolsAreDropped) {
    ASSERT_TRUE(zip::extractArchive(archiveFixture(QStringLiteral("folders.zip")), target, nullptr).ok());
    EXPECT_EQ(contents(target), (QStringList{QStringLiteral("Dovra.dat"), QStringLiteral("notas.txt"),
                                             QStringLiteral("previo.txt")}));
}

// A case pairs a way to spoil the bytes with the password the archive is made with; an empty
// password makes a plain archive. The function gets its own copy of the bytes and returns the
// spoiled ones.
struct Damage {
    const char* label;
    const char* password;
    // Applied to the archive's bytes.
    QByteArray (*apply)(QByteArray);
};

// Two cases share the label flipped_data, and the suffix tells the encrypted one apart in the
// output.
void PrintTo(const Damage& c, std::ostream* out) {
    *out << c.label << (*c.password ? " encrypted" : "");
}

QByteArray cutInHalf(QByteArray bytes) {
    return bytes.left(bytes.size() / 2);
}
// The end record closes a zip file, so one missing byte leaves that record incomplete while the
// entry and the directory are still whole.
QByteArray dropLastByte(QByteArray bytes) {
    return bytes.chopped(1);
}
// The fixed part of a local header is 30 bytes, so neither the name nor any data remains after the
// cut.
QByteArray keepOnlyTheStart(QByteArray bytes) {
    return bytes.left(30);
}
QByteArray flipDataByte(QByteArray bytes) {
    // A third of the way in falls inside the entry's data, because the test's file is far larger
    // than the headers around it. XOR with a value other than zero is sure to change the byte.
    bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0x5A);
    return bytes;
}
QByteArray emptied(QByteArray) {
    return {};
}
QByteArray scrambleDirectory(QByteArray bytes) {
    // The directory follows the data, so searching from the end finds the real central header even
    // if the compressed bytes happen to contain its signature. The signature's 4 bytes stay and
    // the remaining 42 of the 46-byte fixed header are overwritten, which spoils its sizes,
    // lengths and offset together.
    const qsizetype directory = bytes.lastIndexOf("PK\x01\x02");
    for (qsizetype i = directory + 4; i < directory + 46 && i < bytes.size(); ++i) {
        bytes[i] = char(0xFF);
    }
    return bytes;
}

class DamagedArchive : public Extraction, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedArchive, FailsWithoutWritingAnything) {
    const Damage& c = GetParam();
    const QString database = path(QStringLiteral("Dovra.dat"));
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i) {
        // The multiplication makes neighbouring numbers differ, 0, 919, 838 and so on, so the file
        // does not shrink to a few bytes when compressed and flipDataByte still has data to hit.
        bytes += QByteArray::number(i * 7919 % 1000) + ';';
    }
    writeFile(database, bytes);
    const QString archive = path(QStringLiteral("carpeta/archivo.zip"));
    ASSERT_TRUE(zip::compressFile(database, archive, QString::fromUtf8(c.password)).ok());
    writeFile(archive, c.apply(readFile(archive)));

    const QString password = QString::fromUtf8(c.password);
    // The prompt answers with the right password, so a failure comes from the damage and not from
    // the password.
    const zip::Status result = zip::extractArchive(archive, target, [&](const QString&) { return password; });
    // The exact status is left open, because the kinds of damage are noticed at different points:
    // opening, reading the directory or checking the data.
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(contents(target), kUntouched);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedArchive,
    testing::Values(Damage{"cut_in_half", "", cutInHalf}, Damage{"last_byte_missing", "", dropLastByte},
                    Damage{"only_the_start", "", keepOnlyTheStart}, Damage{"flipped_data", "", flipDataByte},
                    Damage{"flipped_data", "secreto", flipDataByte},
                    Damage{"scrambled_directory", "", scrambleDirectory}, Damage{"empty_file", "", emptied}));

TEST_F(Extraction, OnlyRegularFilesAreOpenedAsArchives) {
    const QString pipe = path(QStringLiteral("tuberia.zip"));
    // Opening a pipe for reading normally waits until someone writes to it. The extractor has to
    // look at the file's type first, or this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString text = path(QStringLiteral("texto.zip"));
    writeFile(text, "esto no es un archivo comprimido");
    // A pipe, a file of plain text, a path that does not exist and a folder share one status, so
    // callers need not tell them apart.
    for (const QString& archive : {pipe, text, path(QStringLiteral("no-existe.zip")), target}) {
        EXPECT_EQ(zip::extractArchive(archive, target, nullptr).number(), zip::status::kNotAnArchive)
            << archive.toStdString();
    }
    EXPECT_EQ(contents(target), kUntouched);
}

} // namespace
