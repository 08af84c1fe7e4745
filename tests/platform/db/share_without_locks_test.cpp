// A share whose computers never see each other's locks on the file (an SFTP or cloud-storage FUSE mount) is
// refused before anything is read or written there, with a text that tells the user why and what to do;
// shares that pass locks, and FUSE programs the list does not know, open as before.
#include <db/connection.h>
#include <db/journal_decision.h>
#include <db/mount_table.h>
#include <db/presence.h>
#include <support/folder_snapshot.h>
#include <support/fuse_share.h>
#include <support/temporary_database.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dovra;
using namespace dovra::db;

namespace {

// The mount table's line for a mount of the given type on a folder.
QByteArray mountLine(const QString& mountPoint, const char* type) {
    // Follows the layout of Linux's /proc/self/mountinfo: the mount point is the fifth field,
    // "shared:31" is an optional one, and the file system type comes after the lone dash. The
    // mount point goes in as it is, so a caller whose folder has a blank must write it already
    // escaped.
    return "61 22 0:52 / " + QFile::encodeName(mountPoint) + " rw,nosuid,nodev,relatime shared:31 - " + type +
           " servidor:/datos rw,user_id=0,group_id=0\n";
}

// Every absolute path lies under this mount, so a path outside the mount being tested answers
// "ext4" and not an empty type.
const QByteArray kRoot = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";

// Tests put a mount table of their own in place with setMountTable(), so a local folder passes for
// a share without anything being mounted.
class ShareWithoutLocks : public testing::Test {
protected:
    // Every connection announces itself beside the file, as the program's do: a refusal makes no presence
    // file either.
    void SetUp() override { presence::announceConnections(); }
    // The table belongs to the process and not to the fixture. Left in place, it would hide the
    // machine's own mounts from the test that makes a real one.
    void TearDown() override { setMountTable(std::nullopt); }

    // Checks a refusal by its kind and by its text. The program is named without the "fuse." of
    // the mount type: for "fuse.sshfs" the message must say "montada con sshfs".
    static void expectRefusal(const Status& status, const QString& program) {
        EXPECT_FALSE(status.ok());
        EXPECT_TRUE(isNetworkRefusal(status)) << status.description().toStdString();
        EXPECT_TRUE(status.description().startsWith(
            QStringLiteral("El fichero de la base de datos está en una carpeta montada con %1, que no hace "
                           "llegar a los demás ordenadores los bloqueos")
                .arg(program)))
            << status.description().toStdString();
        EXPECT_TRUE(status.description().contains(QLatin1String("SMB/CIFS, o por NFS con bloqueos")))
            << status.description().toStdString();
    }

    // GoogleTest builds a new fixture for each test, so every case has a database and a folder of
    // its own to compare before and after.
    test::TemporaryDatabase database;
};

struct MountCase {
    const char* name;
    const char* type;
    const char* refusedAs; // the program the refusal names; null where the file opens
};

// GoogleTest finds this by the argument's type and uses it to name the case in its messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const MountCase& c, std::ostream* out) {
    *out << c.name;
}

// The base is a plain fixture, so the parameter is added through WithParamInterface; this keeps
// its database, set-up and tear-down.
class ShareKinds : public ShareWithoutLocks, public testing::WithParamInterface<MountCase> {};

TEST_P(ShareKinds, AreRefusedBeforeAnythingIsWrittenOrOpenAsBefore) {
    const MountCase& c = GetParam();
    // The links in the path are resolved because mount points are listed by their real path; a
    // temporary folder reached through a link would otherwise not match its line.
    const QString folder = QDir(database.folder()).canonicalPath();
    setMountTable(kRoot + mountLine(folder, c.type));
    const std::string before = test::folderSnapshot(folder);

    // Goes first for the existing database, then for a file that does not exist and may be
    // created. The second would leave a new file in the folder if the refusal came too late.
    for (const bool createIfMissing : {false, true}) {
        ConnectionOptions options = database.options();
        options.createIfMissing = createIfMissing;
        if (createIfMissing) {
            options.path = QDir(folder).filePath(QStringLiteral("Nueva.dat"));
        }
        Connection connection;
        const Status status = connection.open(options);
        // A null program means the type must open. The folder is then not compared, since opening
        // and creating write there.
        if (c.refusedAs) {
            expectRefusal(status, QString::fromLatin1(c.refusedAs));
            EXPECT_FALSE(connection.isOpen());
            EXPECT_EQ(test::folderSnapshot(folder), before) << "nothing is written beside the file";
        } else {
            EXPECT_TRUE(status.ok()) << status.description().toStdString();
        }
    }
}

// Settings that name no database yet: the share is judged in the working folder, where a relative path lies.
TEST_F(ShareWithoutLocks, AnEmptyPathIsJudgedInTheWorkingFolder) {
    setMountTable(kRoot + mountLine(QDir::current().canonicalPath(), "fuse.sshfs"));
    expectRefusal(refuseShareWithoutLocks(QString()), QStringLiteral("sshfs"));
    // The same call with just the root disk in the table succeeds, so the refusal above came from
    // the mount and not from the path being empty.
    setMountTable(kRoot);
    EXPECT_TRUE(refuseShareWithoutLocks(QString()).ok());
}

// Being a FUSE mount is not enough to be refused: the program after the dot decides, and "fuse"
// alone names none. The last argument turns each case's name into part of the test's name, so it
// may hold just letters and digits.
INSTANTIATE_TEST_SUITE_P(
    MountTable, ShareKinds,
    testing::Values(MountCase{"Sshfs", "fuse.sshfs", "sshfs"}, MountCase{"Rclone", "fuse.rclone", "rclone"},
                    MountCase{"S3fs", "fuse.s3fs", "s3fs"}, MountCase{"Gcsfuse", "fuse.gcsfuse", "gcsfuse"},
                    MountCase{"BindfsWithLocksForwarded", "fuse.bindfs", nullptr},
                    MountCase{"UnknownFuseProgram", "fuse.desconocido", nullptr},
                    MountCase{"FuseWithoutProgram", "fuse", nullptr}, MountCase{"Nfs", "nfs4", nullptr},
                    MountCase{"SmbCifs", "cifs", nullptr}, MountCase{"LocalDisk", "ext4", nullptr}),
    [](const testing::TestParamInfo<MountCase>& info) { return std::string(info.param.name); });

TEST_F(ShareWithoutLocks, ARealSshfsMountIsRefusedAndTheFileAndItsFolderAreUntouched) {
    if (!test::FuseShare::available()) {
        GTEST_SKIP() << "this machine offers no FUSE";
    }
    // The snapshots are taken of the folder itself, not through the mount, and the second one
    // after the inner block has ended and the share object is gone.
    const std::string before = test::folderSnapshot(database.folder());
    {
        test::FuseShare share(database.folder(), QStringLiteral("sshfs"));
        ASSERT_TRUE(share.mounted()) << "bindfs could not mount the database's folder";
        const QString mounted = share.path(QFileInfo(database.path()).fileName());
        // Makes sure the machine's own table lists the mount, which bindfs provides, as
        // "fuse.sshfs". Without this a refusal could not be put down to the type.
        ASSERT_EQ(mountTypeOf(QFileInfo(mounted).canonicalFilePath(), mountTable()),
                  QLatin1String("fuse.sshfs"));

        Connection connection;
        ConnectionOptions options = database.options();
        options.path = mounted;
        expectRefusal(connection.open(options), QStringLiteral("sshfs"));

        // The file does not exist yet, so the mount must be judged by the folder where it would be
        // created.
        options.path = share.path(QStringLiteral("Nueva.dat"));
        options.createIfMissing = true;
        expectRefusal(connection.open(options), QStringLiteral("sshfs"));
    }
    EXPECT_EQ(test::folderSnapshot(database.folder()), before);
}

// Where a path lies, by the mount table.
struct TableCase {
    const char* name;
    QByteArray table;
    const char* path;
    // The type expected for the path; empty where no line of the table covers it.
    const char* type;
};

void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.name;
}

// mountTypeOf() is given the table as an argument, so these cases need neither a database nor the
// table of the process.
class MountTypes : public testing::TestWithParam<TableCase> {};

TEST_P(MountTypes, AreThoseOfTheLongestMountPointThePathLiesUnder) {
    const TableCase& c = GetParam();
    // Names are compared whole: "/srv/datos2" begins with "/srv/datos" but does not lie under it,
    // and falls to the root's "ext4". Of two mounts that contain the path the longer wins, so
    // "/srv/datos/local" beats "/srv/datos"; with equal ones the later line does.
    EXPECT_EQ(mountTypeOf(QString::fromUtf8(c.path), c.table), QString::fromLatin1(c.type));
}

// Two cases depend on the format. A blank is listed as \040, its octal code, and must be decoded
// before it is compared with the path. The line without "shared:" has one field less, so the type
// has to be found by the dash and not by counting.
INSTANTIATE_TEST_SUITE_P(
    Lines, MountTypes,
    testing::Values(TableCase{"FileOnTheMount", kRoot + mountLine("/srv/datos", "fuse.sshfs"),
                              "/srv/datos/Dovra.dat", "fuse.sshfs"},
                    TableCase{"TheMountPointItself", kRoot + mountLine("/srv/datos", "fuse.sshfs"),
                              "/srv/datos", "fuse.sshfs"},
                    TableCase{"FolderWhoseNameBeginsAsTheMountPoint",
                              kRoot + mountLine("/srv/datos", "fuse.sshfs"), "/srv/datos2/Dovra.dat", "ext4"},
                    TableCase{"DiskMountedInsideTheShare",
                              kRoot + mountLine("/srv/datos", "fuse.sshfs") +
                                  mountLine("/srv/datos/local", "xfs"),
                              "/srv/datos/local/Dovra.dat", "xfs"},
                    TableCase{"LaterMountOnThePointHidesTheEarlier",
                              kRoot + mountLine("/srv/datos", "fuse.sshfs") + mountLine("/srv/datos", "nfs4"),
                              "/srv/datos/Dovra.dat", "nfs4"},
                    TableCase{"BlankInTheMountPoint", kRoot + mountLine("/srv/mis\\040datos", "fuse.rclone"),
                              "/srv/mis datos/Dovra.dat", "fuse.rclone"},
                    TableCase{"NoOptionalFields",
                              kRoot + "70 22 0:60 / /srv/datos rw,relatime - fuse.s3fs s3fs rw,user_id=0\n",
                              "/srv/datos/Dovra.dat", "fuse.s3fs"},
                    TableCase{"EmptyTable", QByteArray(), "/srv/datos/Dovra.dat", ""}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

} // namespace
