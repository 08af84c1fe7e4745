// A restore killed at any step of its replacement, and what the next start tidies away beside the database.
#include "dbfiles_fixture.h"
#include <dbfiles/database_replacement.h>
#include <dbfiles/ficheros_base_datos.h>
#include <dbfiles/replacement_leftovers.h>
#include <foundation/login.h>
#include <support/deferred_deletes.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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

    // A workstation restoring the backup over the database, stopped before the step; nothing when the
    // restore ended before it.
    std::unique_ptr<QProcess> restoreStoppedAt(int step) {
        auto restore = std::make_unique<QProcess>();
        restore->start(QStringLiteral(REPLACEMENT_WORKER),
                       {QStringLiteral("restaurar"), archive(), database(), QString::number(step)});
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

    // The staging folders beside the database.
    QStringList leftovers() const {
        QStringList folders;
        for (const QString& name : folderEntries()) {
            if (name.startsWith(stagingFolderPrefix(database()))) {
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

    // Kills the restore at the first step at which its folder holds a whole database.
    void killLeavingADatabase() {
        for (int step = 1; step < 500; ++step) {
            const auto restore = restoreStoppedAt(step);
            ASSERT_NE(restore, nullptr) << "no step left a database beside the file";
            kill(*restore);
            const QStringList left = leftovers();
            if (!left.isEmpty() && holdsADatabase(left.first())) {
                return;
            }
            for (const QString& folder : left) {
                QDir(path(folder)).removeRecursively();
            }
        }
    }

    // The next start: the login window loads on the configured database, as the program's does. Answers
    // whether the database opened.
    bool nextStart() {
        registrarFicherosBaseDatos();
        Login& login = Login::cargar();
        const bool opened = login.session().cnnConexion.isOpen();
        login.close();
        test::flushDeferredDeletes();
        return opened;
    }

private:
    qint64 wholeSize_ = 0;
};

// Every step, from the staging folder's making to its removal: the database's path always names a working
// database, and whatever the kill left beside it is gone once the database has opened at the next start.
TEST_F(KilledReplacement, AtEveryStepLeavesNothingBehindAfterTheNextStart) {
    int killed = 0;
    int leftWithADatabase = 0;
    for (int step = 1; step < 500; ++step) {
        const auto restore = restoreStoppedAt(step);
        if (!restore) {
            break;
        }
        kill(*restore);
        ++killed;
        EXPECT_GT(users(), 0) << "step " << step;
        const QStringList left = leftovers();
        EXPECT_LE(left.size(), 1) << "step " << step;
        if (!left.isEmpty() && holdsADatabase(left.first())) {
            ++leftWithADatabase;
        }
        EXPECT_TRUE(nextStart()) << "step " << step;
        EXPECT_EQ(leftovers(), QStringList()) << "step " << step;
    }
    EXPECT_GE(killed, 5) << "the steps of a restore";
    EXPECT_GT(leftWithADatabase, 0) << "a kill that leaves a whole database beside the file";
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

// A restore still running on another workstation: its folder stays until it ends, however it ends.
TEST_F(KilledReplacement, KeepsTheFolderOfARestoreStillRunning) {
    std::unique_ptr<QProcess> running;
    for (int step = 1; step < 500 && leftovers().isEmpty(); ++step) {
        if (running) {
            kill(*running);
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

// This program's own replacement under way (the login comes back before it is over) and a folder kept on
// purpose, holding a database that could not be put back, both stay.
TEST_F(KilledReplacement, KeepsTheFolderOfThisProgramsReplacementAndOneKeptOnPurpose) {
    {
        StagedDatabase kept(database());
        ASSERT_TRUE(kept.failure().isEmpty());
        ASSERT_TRUE(QFile::copy(database(), kept.previous()));
        kept.keep();
    }
    const QStringList keptFolder = leftovers();
    ASSERT_EQ(keptFolder.size(), 1);
    StagedDatabase underWay(database());
    const QStringList both = leftovers();
    ASSERT_EQ(both.size(), 2);

    EXPECT_TRUE(nextStart());
    EXPECT_EQ(leftovers(), both);
}

} // namespace
