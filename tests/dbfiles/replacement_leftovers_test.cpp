// A restore killed at any step of its replacement, and what the next start tidies away beside the database.
#include "dbfiles_fixture.h"
#include <db/presence.h>
#include <dbfiles/database_replacement.h>
#include <dbfiles/replacement_leftovers.h>
#include <foundation/parametros.h>
#include <support/colliding_numbers.h>
#include <support/folder_snapshot.h>
#include <support/fuse_share.h>
#include <support/small_disk.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace dovra;

namespace {

class KilledReplacement : public test::DbFilesTest {
protected:
    void SetUp() override {
        QProcess backup;
        backup.start(QStringLiteral(REPLACEMENT_WORKER), {QStringLiteral("copia"), database(), archive()});
        ASSERT_TRUE(backup.waitForFinished(60000));
        ASSERT_EQ(backup.exitCode(), 0) << backup.readAllStandardError().toStdString();
        wholeSize_ = QFileInfo(database()).size();
    }

    QString archive() const { return path(QStringLiteral("copia.zip")); }

    // A workstation restoring the backup over the database (reached at target when given), stopped before
    // the step; nothing when the restore ended before it. share "smb": the database's folder renames no
    // folder with a file open in it.
    std::unique_ptr<QProcess> restoreStoppedAt(int step, const QString& target = {},
                                               const QString& share = {}) {
        auto restore = std::make_unique<QProcess>();
        restore->start(QStringLiteral(REPLACEMENT_WORKER),
                       {QStringLiteral("restaurar"), archive(), target.isEmpty() ? database() : target,
                        QString::number(step), share});
        EXPECT_TRUE(restore->waitForStarted());
        while (!restore->canReadLine() && restore->waitForReadyRead(60000)) {
        }
        const QByteArray said = restore->readLine().trimmed();
        if (said == "hecho") {
            EXPECT_TRUE(restore->waitForFinished(60000));
            return nullptr;
        }
        EXPECT_EQ(said, QByteArray("etapa ") + QByteArray::number(step))
            << restore->readAllStandardError().toStdString();
        return restore;
    }

    static void kill(QProcess& restore) {
        restore.kill(); // SIGKILL
        EXPECT_TRUE(restore.waitForFinished(60000));
    }

    // The staging folders beside the database, and those being made or whose removal has begun.
    QStringList leftovers() const {
        QStringList folders;
        for (const QString& name : folderEntries()) {
            if (name.startsWith(stagingFolderPrefix(database())) ||
                name.startsWith(makingFolderPrefix(database())) ||
                name.startsWith(retiringFolderPrefix(database()))) {
                folders << name;
            }
        }
        return folders;
    }

    // Whether a staging folder holds a whole database: the new one or the replaced one.
    bool holdsADatabase(const QString& folder) const {
        for (const QFileInfo& file : QDir(path(folder)).entryInfoList(QDir::Files)) {
            if (file.fileName().endsWith(QStringLiteral("DovraPrueba.dat")) && file.size() == wholeSize_) {
                return true;
            }
        }
        return false;
    }

    // A plain file's device and number on it, which every name of the file shares; nothing for anything
    // else.
    static std::optional<std::pair<dev_t, ino_t>> identity(const QString& file) {
        struct stat info {};
        if (::lstat(QFile::encodeName(file).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
            return std::nullopt;
        }
        return std::pair{info.st_dev, info.st_ino};
    }

    // The name in a folder beside the database of the file of that identity; empty when none is.
    QString nameIn(const QString& folder, const std::optional<std::pair<dev_t, ino_t>>& file) const {
        for (const QString& name : QDir(path(folder)).entryList(QDir::Files | QDir::Hidden)) {
            if (identity(path(folder) + QLatin1Char('/') + name) == file) {
                return name;
            }
        }
        return {};
    }

    // Kills a restore over the database (reached at target when given; share as restoreStoppedAt takes it) at
    // each of its steps, one restore a step, and starts again after each kill: the database's path always
    // names a working database, no staging folder is ever without its presence file (killed between making
    // the folder and naming it, the restore leaves it under the other name, empty or with its presence file),
    // and whatever the kill left beside the database is gone once the database has opened at the next start
    // (second names of a file among it), but for the replaced database: killed after the swap and before the
    // new one proved sound, the restore leaves it in its folder under its kept name, which stays.
    void killAtEveryStepAndStartAgain(const std::string& setting, const QString& target,
                                      const QString& share) {
        const QString presence = QStringLiteral("/DovraPrueba.dat-uso");
        int killed = 0;
        int leftWithADatabase = 0;
        int leftTheReplacedOne = 0;
        QSet<QStringList> leftBeingMade;
        for (int step = 1; step < 500; ++step) {
            const std::string where = setting + " step " + std::to_string(step);
            const auto replaced = identity(database());
            ASSERT_TRUE(replaced) << where;
            const auto restore = restoreStoppedAt(step, target, share);
            if (!restore) {
                break;
            }
            kill(*restore);
            ++killed;
            EXPECT_GT(users(), 0) << where;
            const QStringList left = leftovers();
            EXPECT_LE(left.size(), 1) << where;
            for (const QString& folder : left) {
                if (folder.startsWith(stagingFolderPrefix(database()))) {
                    EXPECT_TRUE(QFileInfo::exists(path(folder) + presence))
                        << where << ": " << folder.toStdString();
                }
                if (folder.startsWith(makingFolderPrefix(database()))) {
                    leftBeingMade << QDir(path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
                }
            }
            if (!left.isEmpty() && holdsADatabase(left.first())) {
                ++leftWithADatabase;
            }
            // The replaced file, once it is no longer the database: in the folder, or gone once the new one
            // proved sound.
            const QString replacedLeftAs = left.size() == 1 && identity(database()) != replaced
                                               ? nameIn(left.first(), replaced)
                                               : QString();
            EXPECT_TRUE(nextStart()) << where;
            const auto names = [](const QStringList& list) { return list.join(u' ').toStdString(); };
            if (!replacedLeftAs.isEmpty()) {
                ++leftTheReplacedOne;
                EXPECT_EQ(names(leftovers()), names(left)) << where;
                EXPECT_EQ(identity(path(left.first()) + QStringLiteral("/anterior-DovraPrueba.dat")),
                          replaced)
                    << where << ": left as " << replacedLeftAs.toStdString();
                EXPECT_EQ(nameIn(left.first(), identity(database())).toStdString(), "")
                    << where << ": a second name of the database in the folder that stays";
                removeLeftovers();
            }
            EXPECT_EQ(names(leftovers()), "") << where;
            // One step's fault is not met again at the next.
            removeLeftovers();
        }
        EXPECT_GE(killed, 5) << setting << ": the steps of a restore";
        EXPECT_GT(leftTheReplacedOne, 0) << setting << ": a kill between the swap and the proof";
        EXPECT_GT(leftWithADatabase, 0) << setting << ": a kill that leaves a whole database beside the file";
        EXPECT_EQ(leftBeingMade, (QSet<QStringList>{{}, {presence.mid(1)}}))
            << setting << ": kills between the folder's making and its naming";
    }

    void removeLeftovers() const {
        for (const QString& folder : leftovers()) {
            QDir(path(folder)).removeRecursively();
        }
    }

    // Kills the restore at the first step at which its folder holds a whole database; the folders named
    // like staging folders that were there before are left alone.
    void killLeavingADatabase(const QString& target = {}) {
        const QStringList before = leftovers();
        for (int step = 1; step < 500; ++step) {
            const auto restore = restoreStoppedAt(step, target);
            ASSERT_NE(restore, nullptr) << "no step left a database beside the file";
            kill(*restore);
            QStringList left = leftovers();
            for (const QString& earlier : before) {
                left.removeOne(earlier);
            }
            if (!left.isEmpty() && holdsADatabase(left.first())) {
                return;
            }
            for (const QString& folder : left) {
                QDir(path(folder)).removeRecursively();
            }
        }
    }

private:
    qint64 wholeSize_ = 0;
};

// Every step, from the staging folder's making to its removal, on a local disk and on a share that renames no
// folder with a file open in it.
TEST_F(KilledReplacement, AtEveryStepLeavesNothingBehindAfterTheNextStart) {
    for (const QString& share : {QString(), QStringLiteral("smb")}) {
        killAtEveryStepAndStartAgain(share.isEmpty() ? "local" : "smb", {}, share);
    }
}

// The same through a FUSE share, which swaps no two files in one step: the replaced file is kept under a
// second name while the new one is renamed over it.
TEST_F(KilledReplacement, AtEveryStepThroughAShareLeavesNothingBehindAfterTheNextStart) {
    if (!test::FuseShare::available()) {
        GTEST_SKIP() << "this machine offers no FUSE";
    }
    test::FuseShare share(folder.path());
    ASSERT_TRUE(share.mounted()) << "bindfs could not mount the folder";
    const QString reached = share.path(QStringLiteral("DovraPrueba.dat"));
    // The next start reaches the database through the share as well.
    writeSettings("[CONEXION]\nCAD=" + reached.toUtf8() + "\n");
    Parametros::CargarParametrosIni();
    killAtEveryStepAndStartAgain("share", reached, {});
}

// A disk that fills at any step of a restore, by its bytes or by its entries for files and folders: the
// failure leads with the want of room on the database's disk, never that the backup holds no database of the
// program, and the database and its folder are as they were.
TEST_F(KilledReplacement, OnADiskThatFillsAtAnyStepIsToldAsNoRoom) {
    const QString noRoom = QStringLiteral("No queda espacio en el disco que guarda el fichero (%1).")
                               .arg(QDir::toNativeSeparators(database()));
    for (const char* disk : {"lleno", "sin-entradas"}) {
        int full = 0;
        for (int step = 1; step < 500; ++step) {
            QProcess restore;
            restore.start(QStringLiteral(REPLACEMENT_WORKER),
                          {QStringLiteral("restaurar"), archive(), database(), QString::number(step),
                           QString::fromLatin1(disk)});
            ASSERT_TRUE(restore.waitForFinished(60000));
            const QString said = QString::fromUtf8(restore.readAllStandardOutput()).trimmed();
            if (said == QLatin1String("hecho")) {
                break;
            }
            ++full;
            EXPECT_TRUE(said.startsWith(noRoom)) << disk << " step " << step << ": " << said.toStdString();
            EXPECT_GT(users(), 0) << disk << " step " << step;
            EXPECT_EQ(leftovers(), QStringList()) << disk << " step " << step;
        }
        EXPECT_GE(full, 2) << disk
                           << ": the steps from the staging folder's making to the backup's database "
                              "in it";
    }
}

// The same on a real small disk, out of bytes (the restore's copy does not fit beside the database) or of
// entries for files and folders at the making of the staging folder's lock, the extracted file or what the
// proof makes beside it.
TEST_F(KilledReplacement, OnARealSmallDiskIsToldAsNoRoom) {
    const QList<std::pair<const char*, const char*>> disks{{"bytes", "size=256k,nr_inodes=64"},
                                                           {"entradas-3", "size=8m,nr_inodes=3"},
                                                           {"entradas-4", "size=8m,nr_inodes=4"},
                                                           {"entradas-6", "size=8m,nr_inodes=6"}};
    QFile original(database());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    for (const auto& [name, options] : disks) {
        const QString small = path(QStringLiteral("disco-") + QString::fromLatin1(name));
        const test::SmallDisk disk(small, options);
        if (!disk.mounted()) {
            GTEST_SKIP() << "no small disk can be mounted here: " << std::strerror(errno);
        }
        const QString file = small + QStringLiteral("/DovraPrueba.dat");
        ASSERT_TRUE(QFile::copy(database(), file)) << name;
        QProcess restore;
        restore.start(QStringLiteral(REPLACEMENT_WORKER),
                      {QStringLiteral("restaurar"), archive(), file, QStringLiteral("0")});
        ASSERT_TRUE(restore.waitForFinished(60000));
        const QString said = QString::fromUtf8(restore.readAllStandardOutput()).trimmed();
        EXPECT_TRUE(said.startsWith(QStringLiteral("No queda espacio en el disco que guarda el fichero (%1).")
                                        .arg(QDir::toNativeSeparators(file))))
            << name << ": " << said.toStdString();
        QFile after(file);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(after.readAll() == before) << name << ": the database as it was";
        EXPECT_EQ(QDir(small).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList()) << name;
    }
}

// It may be the only good copy: nothing is removed while the database at the path does not open.
TEST_F(KilledReplacement, LeavesItsFolderWhileTheDatabaseDoesNotOpen) {
    killLeavingADatabase();
    const QStringList left = leftovers();
    ASSERT_EQ(left.size(), 1);
    QFile broken(database());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write(QByteArray(6000, 'z'));
    broken.close();

    EXPECT_FALSE(nextStart());
    EXPECT_EQ(leftovers(), left);
    EXPECT_TRUE(holdsADatabase(left.first()));
}

// A restore still running on another workstation, its folder held: the folder stays until the restore ends,
// however it ends.
TEST_F(KilledReplacement, KeepsTheFolderOfARestoreStillRunning) {
    std::unique_ptr<QProcess> running;
    const auto held = [&] {
        const QStringList left = leftovers();
        return left.size() == 1 &&
               QFileInfo::exists(path(left.first()) + QStringLiteral("/DovraPrueba.dat-uso"));
    };
    for (int step = 1; step < 500 && !held(); ++step) {
        if (running) {
            kill(*running);
            removeLeftovers();
        }
        running = restoreStoppedAt(step);
        ASSERT_NE(running, nullptr);
    }
    const QStringList staging = leftovers();
    ASSERT_EQ(staging.size(), 1);

    EXPECT_TRUE(nextStart());
    EXPECT_EQ(leftovers(), staging);

    kill(*running);
    EXPECT_TRUE(nextStart());
    EXPECT_EQ(leftovers(), QStringList());
}

// Another workstation's restore that has made its folder and not yet put its presence file in it: a start
// takes the empty folder for one that a restore killed there left, and removes it; the restore makes another
// and goes on.
TEST_F(KilledReplacement, ARestoreWhoseFolderAStartRemovedWhileEmptyGoesOn) {
    std::unique_ptr<QProcess> restore;
    for (int step = 1;; ++step) {
        restore = restoreStoppedAt(step);
        ASSERT_NE(restore, nullptr) << "no step left the restore's folder empty";
        const QStringList left = leftovers();
        if (left.size() == 1 &&
            QDir(path(left.first()))
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            break;
        }
        kill(*restore);
        removeLeftovers();
    }

    EXPECT_TRUE(nextStart());
    EXPECT_EQ(leftovers(), QStringList());
    ASSERT_EQ(::kill(restore->processId(), SIGUSR1), 0);
    ASSERT_TRUE(restore->waitForFinished(60000));
    EXPECT_EQ(restore->readAllStandardOutput().trimmed(), QByteArray("hecho"))
        << restore->readAllStandardError().toStdString();
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_TRUE(nextStart());
}

// A staging folder without its presence file, empty or holding a restore's files, is no restore's of this
// program, which names its folder only once its lock is in it (an earlier version's restore may be about
// to take it up): a start leaves it as it is and makes nothing in it.
TEST_F(KilledReplacement, LeavesAStagingFolderWithoutItsLock) {
    const QString prefix = stagingFolderPrefix(database());
    const QString empty = path(prefix + QStringLiteral("Empty1"));
    const QString unlocked = path(prefix + QStringLiteral("Nolock"));
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(QDir().mkpath(unlocked));
    ASSERT_TRUE(QFile::copy(database(), unlocked + QStringLiteral("/anterior-DovraPrueba.dat")));
    const std::string before = test::folderSnapshot(empty) + test::folderSnapshot(unlocked);

    EXPECT_TRUE(nextStart());
    EXPECT_EQ(test::folderSnapshot(empty) + test::folderSnapshot(unlocked), before);
    const presence::ExclusiveUse taken(empty + QStringLiteral("/DovraPrueba.dat"));
    EXPECT_TRUE(taken.granted()) << taken.detail().toStdString();
}

// A second name of the database itself in place of a leftover's presence file: whatever becomes of the
// leftover, the database keeps its permissions.
TEST_F(KilledReplacement, ALinkInPlaceOfThePresenceFileLeavesItsFileAsItWas) {
    const QFileDevice::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::WriteGroup | QFile::ReadUser | QFile::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(database(), shared));
    const QString leftover = path(stagingFolderPrefix(database()) + QStringLiteral("Linked"));
    ASSERT_TRUE(QDir().mkpath(leftover));
    ASSERT_TRUE(QFile::copy(database(), leftover + QStringLiteral("/anterior-DovraPrueba.dat")));
    ASSERT_EQ(::link(QFile::encodeName(database()).constData(),
                     QFile::encodeName(leftover + QStringLiteral("/DovraPrueba.dat-uso")).constData()),
              0);

    EXPECT_TRUE(nextStart());
    EXPECT_EQ(QFile::permissions(database()), shared);
    EXPECT_GT(users(), 0);
}

// This program's own replacement under way (the login comes back before it is over), folders kept on purpose
// holding a database that could not be put back (renamed out of the staging folders' form, or marked where
// that name is taken), and one that an earlier version kept under its mark: all stay as they are.
TEST_F(KilledReplacement, KeepsTheFolderOfThisProgramsReplacementAndOnesKeptOnPurpose) {
    QStringList keptFolders;
    for (const bool nameTaken : {false, true}) {
        StagedDatabase kept(database());
        ASSERT_TRUE(kept.failure().ok());
        const QString staging = QFileInfo(kept.file()).absolutePath();
        const QString keptName = database() + QStringLiteral(".conservada-") + staging.right(6);
        if (nameTaken) {
            ASSERT_TRUE(QDir().mkpath(keptName + QStringLiteral("/ocupada")));
            keptFolders << keptName;
        }
        ASSERT_TRUE(QFile::copy(database(), kept.previous()));
        ASSERT_TRUE(kept.keep().ok());
        const QString keptFolder = QFileInfo(kept.previous()).absolutePath();
        EXPECT_EQ(keptFolder, nameTaken ? staging : keptName);
        EXPECT_EQ(QFileInfo::exists(keptFolder + QStringLiteral("/conservada")), nameTaken);
        keptFolders << keptFolder;
    }
    EXPECT_EQ(leftovers().size(), 1) << "the marked one, whose kept name was taken";
    const QString earlier = path(stagingFolderPrefix(database()) + QStringLiteral("Mnopqr"));
    ASSERT_TRUE(QDir().mkpath(earlier));
    ASSERT_TRUE(QFile::copy(database(), earlier + QStringLiteral("/anterior-DovraPrueba.dat")));
    QFile mark(earlier + QStringLiteral("/conservada"));
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.close();
    StagedDatabase underWay(database());
    keptFolders << earlier << QFileInfo(underWay.file()).absolutePath();
    const auto snapshot = [&] {
        std::string all;
        for (const QString& kept : std::as_const(keptFolders)) {
            all += test::folderSnapshot(kept);
        }
        return all;
    };
    const std::string before = snapshot();

    EXPECT_TRUE(nextStart());
    EXPECT_EQ(snapshot(), before);
}

// Folders a user made or keeps beside the database, named like staging folders or folders being made or
// removed, or holding what a replacement makes beside anything else: a start that removes a real leftover
// leaves each of them byte for byte, and makes nothing in them.
TEST_F(KilledReplacement, LeavesEveryFolderThatIsNotALeftoverAsItIs) {
    const QString prefix = stagingFolderPrefix(database());
    const QByteArray photo(5000, 'f');
    struct Entry {
        const char* name; // below the folder; a subfolder's entries name it
        QByteArray content;
    };
    const QList<std::pair<QString, QList<Entry>>> userFolders{
        {prefix + QStringLiteral("fotos"), {{"foto.jpg", photo}, {"viaje/playa.jpg", photo}}},
        {prefix + QStringLiteral("Abcdef"),
         {{"anterior-DovraPrueba.dat", "copia del usuario"},
          {"DovraPrueba.dat-uso", {}},
          {"carta.odt", "carta"}}},
        {prefix + QStringLiteral("Ghijkl"),
         {{"anterior-DovraPrueba.dat", "copia"}, {"tmp-copia/DovraPrueba.dat", "copia extraída"}}},
        {prefix + QStringLiteral("Abcdefg"), {{"anterior-DovraPrueba.dat", "siete letras"}}},
        {prefix + QStringLiteral("Ghijkl.txt"), {}},
        {retiringFolderPrefix(database()) + QStringLiteral("Mnopqr"),
         {{"DovraPrueba.dat-uso", {}}, {"foto.jpg", photo}}},
        // A copy of the database kept under either form, with no lock: the retiring form is no leftover
        // either, since a removal cut short leaves it empty.
        {prefix + QStringLiteral("Copia1"), {{"DovraPrueba.dat", "copia del usuario"}}},
        {retiringFolderPrefix(database()) + QStringLiteral("Copia1"),
         {{"DovraPrueba.dat", "copia del usuario"}}},
        {retiringFolderPrefix(database()) + QStringLiteral("Copia2"),
         {{"anterior-DovraPrueba.dat", "copia"}, {"anterior-DovraPrueba.dat-journal", "diario"}}},
        // The same in the form a staging folder is made under, which holds nothing but its presence file
        // before it is named.
        {makingFolderPrefix(database()) + QStringLiteral("Copia3"),
         {{"DovraPrueba.dat", "copia del usuario"}}},
        {makingFolderPrefix(database()) + QStringLiteral("Fotos1"),
         {{"DovraPrueba.dat-uso", {}}, {"viaje/playa.jpg", photo}}},
    };
    for (const auto& [name, entries] : userFolders) {
        ASSERT_TRUE(QDir().mkpath(path(name)));
        for (const Entry& entry : entries) {
            const QString file = path(name) + QLatin1Char('/') + QLatin1String(entry.name);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(entry.content);
        }
    }
    // A link in place of the replaced file, to a document of the user's.
    const QString linked = path(prefix + QStringLiteral("Stuvwx"));
    ASSERT_TRUE(QDir().mkpath(linked));
    QFile document(path(QStringLiteral("documento.txt")));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.write("documento");
    document.close();
    ASSERT_TRUE(QFile::link(document.fileName(), linked + QStringLiteral("/anterior-DovraPrueba.dat")));
    const auto snapshot = [&] {
        std::string all = test::folderSnapshot(linked) + test::folderSnapshot(document.fileName());
        for (const auto& folderEntries : userFolders) {
            all += test::folderSnapshot(path(folderEntries.first));
        }
        return all;
    };
    const std::string before = snapshot();

    killLeavingADatabase();
    ASSERT_EQ(leftovers().size(), userFolders.size() + 1 + 1) << leftovers().join(u' ').toStdString();
    for (int start = 0; start < 2; ++start) {
        EXPECT_TRUE(nextStart());
        EXPECT_EQ(snapshot(), before) << "start " << start;
        EXPECT_EQ(leftovers().size(), userFolders.size() + 1) << "the killed restore's folder went";
    }
}

// What a probe for room killed between the making of its file and the removal left beside the database is
// removed at the next start: a plain empty file of the probe's name, or of that name and a unique ending.
// Anything else of such a name stays as it is.
TEST_F(KilledReplacement, TheNextStartRemovesOnlyWhatAProbeForRoomLeft) {
    enum class Kind { Empty, Bytes, LinkToAnEmptyFile, Folder };
    struct LeftCase {
        const char* name;
        Kind kind;
        bool removed;
    };
    const LeftCase cases[] = {
        {"DovraPrueba.dat-sonda", Kind::Empty, true},
        {"DovraPrueba.dat-sonda-Ab12Cd", Kind::Empty, true},
        {"DovraPrueba.dat-sonda", Kind::Bytes, false},
        {"DovraPrueba.dat-sonda", Kind::LinkToAnEmptyFile, false},
        {"DovraPrueba.dat-sonda", Kind::Folder, false},
        {"DovraPrueba.dat-sonda-copia", Kind::Empty, false},
        {"DovraPrueba.dat-sonda-Ab12Cd", Kind::Bytes, false},
        {"Otra.dat-sonda", Kind::Empty, false},
    };
    const QString empty = path(QStringLiteral("vacio.txt"));
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    for (const LeftCase& c : cases) {
        const QString left = path(QString::fromLatin1(c.name));
        QFile file(left);
        switch (c.kind) {
        case Kind::Empty:
        case Kind::Bytes:
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.name;
            file.write(c.kind == Kind::Bytes ? "datos" : "");
            file.close();
            break;
        case Kind::LinkToAnEmptyFile:
            ASSERT_TRUE(QFile::link(empty, left)) << c.name;
            break;
        case Kind::Folder: {
            // A user's folder of that name, with a photo and a folder of his inside.
            ASSERT_TRUE(QDir().mkpath(left + QStringLiteral("/fotos"))) << c.name;
            QFile photo(left + QStringLiteral("/foto.jpg"));
            ASSERT_TRUE(photo.open(QIODevice::WriteOnly)) << c.name;
            photo.write("\xff\xd8\xff\xe0");
            break;
        }
        }
        const std::string before = test::folderSnapshot(left);

        EXPECT_TRUE(nextStart()) << c.name;
        if (c.removed) {
            EXPECT_FALSE(QFileInfo::exists(left)) << c.name;
        } else {
            EXPECT_EQ(test::folderSnapshot(left), before) << c.name << " " << int(c.kind);
            ASSERT_TRUE(c.kind == Kind::Folder ? QDir(left).removeRecursively() : QFile::remove(left))
                << c.name;
        }
        EXPECT_TRUE(QFileInfo::exists(empty)) << c.name;
    }
}

// On a FUSE share a file still open is hidden, not removed: a killed restore's folder reached through the
// share goes whole all the same, its presence file let go before it is removed.
TEST_F(KilledReplacement, GoesWholeThroughAShare) {
    if (!test::FuseShare::available()) {
        GTEST_SKIP() << "this machine offers no FUSE";
    }
    test::FuseShare share(folder.path());
    ASSERT_TRUE(share.mounted()) << "bindfs could not mount the folder";
    killLeavingADatabase(share.path(QStringLiteral("DovraPrueba.dat")));
    ASSERT_EQ(leftovers().size(), 1);

    removeReplacementLeftovers(share.path(QStringLiteral("DovraPrueba.dat")));
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(
        QDir(folder.path()).entryList({QStringLiteral(".fuse_hidden*")}, QDir::AllEntries | QDir::Hidden),
        QStringList());
}

// A file system that makes up its inode numbers and gives the database and every file named as the replaced
// one the same, with their true counts of names and times, or with made-up ones too (two names at least, one
// time for all, as a share that keeps coarse times tells files written within one of its ticks): on a disk as
// a program that is told so sees it, and over a share that tells it (bindfs passing on what it is told). A
// name goes as a second name of the database only where its bytes are the database's. The earlier database
// that a restore killed just after its swap left in its folder stays, of the new one's size, and so do a
// user's older copies given the database's time (touch -r) and kept in folders of the replacement's forms
// beside a presence file, one of them with a second name of its own while the database has one too, as do a
// copy that differs from the database, of several of the blocks its bytes are compared by, in its last block
// alone, and a copy of the database's bytes whose reads fail part-way; a true second name of the database
// goes with its folder, and so does the new file's own name in the killed restore's folder.
struct CollidingDisk {
    bool overAShare;
    test::MadeUp madeUp;
    const char* name;
};

void PrintTo(const CollidingDisk& disk, std::ostream* out) {
    *out << disk.name;
}

class CollidingNumbers : public KilledReplacement, public testing::WithParamInterface<CollidingDisk> {
protected:
    // The size of the blocks a leftover's bytes are compared with the database's by.
    static constexpr qint64 comparedBlock = 1 << 20;

    // The database grown to several compared blocks before its backup is made.
    void SetUp() override {
        ASSERT_TRUE(connect()->execute(QStringLiteral("CREATE TABLE relleno (datos BLOB)")).ok());
        ASSERT_TRUE(
            connect()
                ->execute(QStringLiteral("INSERT INTO relleno VALUES (zeroblob(%1))").arg(3 * comparedBlock))
                .ok());
        KilledReplacement::SetUp();
    }

    // Kills a restore over the database reached at target just after the new file took its place: the
    // restore's folder, holding the earlier database under its kept name.
    QString killJustAfterTheSwap(const QString& target) {
        const auto earlier = identity(database());
        EXPECT_TRUE(earlier);
        for (int step = 1; step < 500; ++step) {
            const auto restore = restoreStoppedAt(step, target);
            if (restore == nullptr) {
                break;
            }
            kill(*restore);
            const QStringList left = leftovers();
            if (identity(database()) != earlier && left.size() == 1) {
                return left.first();
            }
            removeLeftovers();
        }
        ADD_FAILURE() << "no step left the new file in the earlier one's place";
        return {};
    }

    // Gives file the times of model, its time of change shifted by shift seconds (touch -r).
    static bool giveTimesOf(const QString& model, const QString& file, time_t shift = 0) {
        struct stat times {};
        if (::stat(QFile::encodeName(model).constData(), &times) != 0) {
            return false;
        }
        timespec given[2]{times.st_atim, times.st_mtim};
        given[1].tv_sec += shift;
        return ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), given, 0) == 0;
    }

    static QByteArray content(const QString& file) {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }

    // The program's next start in a process of its own, seeing the numbers of the disk as told by
    // environment: whether the database opened.
    bool nextStartIn(const QProcessEnvironment& environment) const {
        QProcess start;
        start.setProcessEnvironment(environment);
        start.start(QStringLiteral(DBFILES_WORKER), {QStringLiteral("arranque"), folder.path()});
        EXPECT_TRUE(start.waitForFinished(60000));
        const QByteArray said = start.readAllStandardOutput().trimmed();
        EXPECT_EQ(said, QByteArray("abierta")) << start.readAllStandardError().toStdString();
        return said == "abierta";
    }
};

TEST_P(CollidingNumbers, KeepsWhatIsNoSecondNameOfTheDatabase) {
    if (GetParam().overAShare && !test::FuseShare::available()) {
        GTEST_SKIP() << "this machine offers no FUSE";
    }
    const QString kept = QStringLiteral("anterior-DovraPrueba.dat");
    // Folders of the replacement's forms, each beside a presence file, made through the share where there is
    // one (a link made beside it would leave the share's word on the count of names behind).
    struct FolderCase {
        const char* what;
        QString folder;
        enum { OlderCopy, LinkedOlderCopy, CopyDifferingInItsLastBlock, UnreadableCopy, SecondName } holds;
        bool goes;
    };
    const QList<FolderCase> cases{
        {"an older copy in a staging folder", stagingFolderPrefix(database()) + QStringLiteral("Copia1"),
         FolderCase::OlderCopy, false},
        {"an older copy in a folder being removed",
         retiringFolderPrefix(database()) + QStringLiteral("Copia2"), FolderCase::OlderCopy, false},
        {"an older copy with a second name", stagingFolderPrefix(database()) + QStringLiteral("Copia3"),
         FolderCase::LinkedOlderCopy, false},
        {"a copy that differs in its last block alone",
         stagingFolderPrefix(database()) + QStringLiteral("Copia4"), FolderCase::CopyDifferingInItsLastBlock,
         false},
        {"a copy whose reads fail part-way", stagingFolderPrefix(database()) + QStringLiteral("Copia5"),
         FolderCase::UnreadableCopy, false},
        {"a second name of the database", stagingFolderPrefix(database()) + QStringLiteral("Enlace"),
         FolderCase::SecondName, true},
    };
    QProcessEnvironment colliding =
        test::collidingNumbers({QStringLiteral("DovraPrueba.dat"), kept}, GetParam().madeUp);
    // The unreadable copy's reads fail within its first compared block, wherever they are made: in the
    // start, or in the share's server, which opens it in the folder on the disk.
    for (const FolderCase& c : cases) {
        if (c.holds == FolderCase::UnreadableCopy) {
            colliding = test::failingReadOf(
                colliding, QDir(folder.path()).canonicalPath() + u'/' + c.folder + u'/' + kept, 64 * 1024);
        }
    }
    std::optional<test::FuseShare> share;
    if (GetParam().overAShare) {
        share.emplace(folder.path(), QString(), 0, colliding);
        ASSERT_TRUE(share->mounted()) << "bindfs could not mount the folder";
        writeSettings("[CONEXION]\nCAD=" + share->path(QStringLiteral("DovraPrueba.dat")).toUtf8() + "\n");
    }
    // The folder as the restore and the start reach it.
    const auto reached = [&](const QString& name) { return share ? share->path(name) : path(name); };
    const QString live = reached(QStringLiteral("DovraPrueba.dat"));
    // The database changed since its backup was made, its size as it was.
    ASSERT_TRUE(connect()->execute(QStringLiteral("UPDATE ACCPAR SET PARCNOM = 'cambiada'")).ok());
    const auto earlier = identity(database());
    const QString killed = killJustAfterTheSwap(live);
    ASSERT_FALSE(killed.isEmpty());
    const QString earlierLeft = path(killed) + u'/' + kept;
    ASSERT_EQ(identity(earlierLeft), earlier) << "the earlier database in the killed restore's folder";
    const QByteArray earlierContent = content(earlierLeft);
    ASSERT_EQ(earlierContent.size(), QFileInfo(live).size()) << "the two databases of one size";
    ASSERT_GT(earlierContent.size(), 2 * comparedBlock) << "a database of several compared blocks";
    const std::string earlierAsLeft = test::folderSnapshot(earlierLeft);
    // A first start leaves the database as any start on that disk does (one through a share rewrites its
    // first page for the share's journal mode): the copies of it below are of its bytes as the next start
    // compares them.
    const QProcessEnvironment starting = share ? QProcessEnvironment::systemEnvironment() : colliding;
    ASSERT_TRUE(nextStartIn(starting));
    const QByteArray liveContent = content(live);
    ASSERT_NE(earlierContent, liveContent);

    const auto link = [](const QString& from, const QString& to) {
        return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
    // The database with a second name of the user's beside it.
    ASSERT_TRUE(link(live, reached(QStringLiteral("enlace.dat"))));
    QStringList snapshots;
    for (const FolderCase& c : cases) {
        ASSERT_TRUE(QDir().mkpath(reached(c.folder))) << c.what;
        QFile presence(reached(c.folder + QStringLiteral("/DovraPrueba.dat-uso")));
        ASSERT_TRUE(presence.open(QIODevice::WriteOnly)) << c.what;
        presence.close();
        const QString file = reached(c.folder + u'/' + kept);
        if (c.holds == FolderCase::SecondName) {
            ASSERT_TRUE(link(live, file)) << c.what;
        } else {
            // The database as it was before the restore, of its size, given its time (touch -r): the copy
            // tells itself apart by its content alone, or, with a second name of its own, by its time as
            // well. The database as it is but for its last byte tells itself apart past the first compared
            // block alone, and the unreadable copy, the database as it is, only by the reads that fail.
            QByteArray copied = earlierContent;
            if (c.holds == FolderCase::CopyDifferingInItsLastBlock || c.holds == FolderCase::UnreadableCopy) {
                copied = liveContent;
            }
            if (c.holds == FolderCase::CopyDifferingInItsLastBlock) {
                copied.back() ^= 1;
            }
            QFile copy(file);
            ASSERT_TRUE(copy.open(QIODevice::WriteOnly)) << c.what;
            ASSERT_EQ(copy.write(copied), copied.size()) << c.what;
            copy.close();
            if (c.holds == FolderCase::LinkedOlderCopy) {
                ASSERT_TRUE(link(file, reached(QStringLiteral("copia-usuario.dat")))) << c.what;
            }
            ASSERT_TRUE(giveTimesOf(live, file, c.holds == FolderCase::LinkedOlderCopy ? -3600 : 0))
                << c.what;
        }
        snapshots << QString::fromStdString(test::folderSnapshot(path(c.folder)));
    }

    EXPECT_TRUE(nextStartIn(starting));
    EXPECT_TRUE(content(live) == liveContent) << "the database as its copies were made of it";
    EXPECT_EQ(test::folderSnapshot(earlierLeft), earlierAsLeft) << "the earlier database";
    EXPECT_FALSE(QFileInfo::exists(path(killed) + QStringLiteral("/DovraPrueba.dat")))
        << "a second name of the database in the folder that stays";
    for (qsizetype i = 0; i < cases.size(); ++i) {
        if (cases[i].goes) {
            EXPECT_FALSE(QFileInfo::exists(path(cases[i].folder))) << cases[i].what;
        } else {
            EXPECT_EQ(test::folderSnapshot(path(cases[i].folder)), snapshots[i].toStdString())
                << cases[i].what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Disks, CollidingNumbers,
    testing::Values(CollidingDisk{false, test::MadeUp::Numbers, "OnALocalDisk"},
                    CollidingDisk{true, test::MadeUp::Numbers, "OverAShare"},
                    CollidingDisk{false, test::MadeUp::NumbersLinksAndTimes, "OnALocalDiskWithMadeUpLinks"},
                    CollidingDisk{true, test::MadeUp::NumbersLinksAndTimes, "OverAShareWithMadeUpLinks"}),
    [](const testing::TestParamInfo<CollidingDisk>& disk) { return disk.param.name; });

} // namespace
