// A database on a disk that has no room left, by its bytes or by its entries for files: every failure it
// meets is told as the want of room on the file's disk, naming the file, never as a file the engine cannot
// open.
#include <db/connection.h>
#include <db/sqlite_status.h>
#include <support/small_disk.h>
#include <support/temporary_database.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace dovra;

namespace {

struct FullDisk {
    const char* name;
    const char* options;
    // Whether what room the database leaves is filled by a file of its own.
    bool filled;
};

class DiskRoom : public testing::TestWithParam<FullDisk> {};

// Writes a file into folder until its disk has no byte left.
void fillDisk(const QString& folder) {
    QFile filler(QDir(folder).filePath(QStringLiteral("relleno")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'r');
    while (filler.write(block) == block.size()) {
    }
}

// The database in the rollback journal, as over a network share: a save makes the journal beside the file,
// which a disk without entries cannot hold ("unable to open database file" from the engine) and a disk
// without bytes cannot grow.
TEST_P(DiskRoom, ASaveIsToldAsNoRoom) {
    const FullDisk disk = GetParam();
    QTemporaryDir folder;
    const QString small = folder.filePath(QStringLiteral("disco"));
    const test::SmallDisk mounted(small, disk.options);
    if (!mounted.mounted()) {
        GTEST_SKIP() << "no small disk can be mounted here: " << std::strerror(errno);
    }
    const QString file = QDir(small).filePath(QStringLiteral("Dovra.dat"));
    ASSERT_TRUE(QFile::copy(test::runtimeFile(QStringLiteral("Inicio.dat")), file));
    db::ConnectionOptions options = test::databaseOptions(file);
    options.journalMode = db::JournalMode::Delete;
    db::Connection connection;
    const db::Status opened = connection.open(options);
    ASSERT_TRUE(opened.ok()) << opened.description().toStdString();
    if (disk.filled) {
        fillDisk(small);
    }

    const db::Status saved =
        connection.execute(QStringLiteral("UPDATE ACCPAR SET PARCNOM = ?"), {QStringLiteral("lleno")});
    EXPECT_TRUE(db::isNoRoom(saved)) << saved.description().toStdString();
    EXPECT_EQ(saved.description(), QStringLiteral("No queda espacio en el disco que guarda el fichero (%1).")
                                       .arg(QDir::toNativeSeparators(QFileInfo(file).canonicalFilePath())))
        << "the file named, as every other want of room is told";
    EXPECT_FALSE(db::cannotOpenFile(saved)) << "over a share it is not waited for as a cached look-up";
}

INSTANTIATE_TEST_SUITE_P(Disks, DiskRoom,
                         testing::Values(FullDisk{"entradas", "size=8m,nr_inodes=2", false},
                                         FullDisk{"bytes", "size=8m,nr_inodes=64", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
