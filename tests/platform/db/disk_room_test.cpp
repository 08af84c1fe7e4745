// A database on a disk that has no room left, by its bytes or by its entries for files: every failure it
// meets is told as the want of room on the file's disk, naming the file, never as a file the engine cannot
// open, whatever file of the probe's name an earlier run left beside it.
#include <db/connection.h>
#include <db/room_probe.h>
#include <db/sqlite_status.h>
#include <support/fuse_share.h>
#include <support/small_disk.h>
#include <support/temporary_database.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace dovra;

namespace {

struct FullDisk {
    const char* name;
    const char* options;
    // Whether what room the database leaves is filled by a file of its own.
    bool filled;
    // Whether an empty file of the probe for room's name lies beside the database, as a probe killed between
    // the making of its file and the removal left it.
    bool probeLeft = false;
    // Whether the database is reached through a share (FUSE), whose file system makes no file without a name.
    bool throughAShare = false;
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
    QString file = QDir(small).filePath(QStringLiteral("Dovra.dat"));
    ASSERT_TRUE(QFile::copy(test::runtimeFile(QStringLiteral("Inicio.dat")), file));
    std::unique_ptr<test::FuseShare> share;
    if (disk.throughAShare) {
        if (!test::FuseShare::available()) {
            GTEST_SKIP() << "this machine offers no FUSE";
        }
        share = std::make_unique<test::FuseShare>(small);
        ASSERT_TRUE(share->mounted()) << "bindfs could not mount the disk";
        file = share->path(QStringLiteral("Dovra.dat"));
    }
    db::ConnectionOptions options = test::databaseOptions(file);
    options.journalMode = disk.throughAShare ? db::JournalMode::Network : db::JournalMode::Delete;
    db::Connection connection;
    const db::Status opened = connection.open(options);
    ASSERT_TRUE(opened.ok()) << opened.description().toStdString();
    if (disk.probeLeft) {
        QFile left(db::probeBeside(file));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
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

INSTANTIATE_TEST_SUITE_P(
    Disks, DiskRoom,
    testing::Values(FullDisk{"entradas", "size=8m,nr_inodes=2", false},
                    FullDisk{"entradasConSondaQuedada", "size=8m,nr_inodes=3", false, true},
                    FullDisk{"entradasConSondaQuedadaPorLaRed", "size=8m,nr_inodes=3", false, true, true},
                    FullDisk{"bytes", "size=8m,nr_inodes=64", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
