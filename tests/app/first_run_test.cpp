// The program's first start, as a new user starts it.
#include "program_run.h"

#include <dovra/build_config.h>
#include <support/folder_snapshot.h>
#include <support/fuse_share.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using dovra::apptest::FirstRun;
using dovra::apptest::kPatienceMs;

struct NewDatabase {
    bool sample;
};

class FirstStart : public FirstRun, public testing::WithParamInterface<NewDatabase> {};

// No settings file: the assistant, a new database beside the program, and the login on it.
TEST_P(FirstStart, TheAssistantsNewDatabaseLeadsToTheLoginAndTheMainWindow) {
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown AsistenteConexion"))) << seen();
    send(QStringLiteral("click AsistenteConexion BotSiguiente"));
    send(QStringLiteral("check AsistenteConexion OptNueva 1"));
    send(QStringLiteral("click AsistenteConexion BotSiguiente"));
    send(QStringLiteral("check AsistenteConexion chkPrueba ") + (GetParam().sample ? "1" : "0"));
    send(QStringLiteral("click AsistenteConexion BotSiguiente"));
    send(QStringLiteral("click AsistenteConexion BotAceptar"));

    assistantFinished();
    if (!GetParam().sample) {
        // An empty database: the new login's load tells that the first code typed becomes the administrator.
        ASSERT_TRUE(waitFor(QStringLiteral("shown Informacion"))) << seen();
        send(QStringLiteral("click Informacion BotAceptar"));
    }
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << "the program went on to the login: " << seen();
    EXPECT_TRUE(onlyTheNewLoginShown()) << seen();
    EXPECT_EQ(configuredPath(), file(QStringLiteral("Dovra.dat")));
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    // Logging off and in again on the new database.
    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    EXPECT_FALSE(seen_.join(u' ').contains(QStringLiteral("missing"))) << seen();
}

INSTANTIATE_TEST_SUITE_P(Databases, FirstStart, testing::Values(NewDatabase{true}, NewDatabase{false}),
                         [](const testing::TestParamInfo<NewDatabase>& info) {
                             return info.param.sample ? "sample" : "empty";
                         });

// The first start, with the new database typed behind a link into a share whose computers do not see each
// other's locks (an sshfs mount): the program refuses it with its message, makes nothing on the share, and
// the assistant stays where the path can be corrected.
TEST_F(FirstRun, TheAssistantsNewDatabaseOnALocklessShareIsRefusedAndNothingIsMadeThere) {
    if (!dovra::test::FuseShare::available()) {
        GTEST_SKIP() << "this machine offers no FUSE";
    }
    const QString remote = file(QStringLiteral("remota"));
    ASSERT_TRUE(QDir().mkpath(remote));
    dovra::test::FuseShare share(remote, QStringLiteral("sshfs"));
    ASSERT_TRUE(share.mounted()) << "bindfs could not mount the folder";
    ASSERT_TRUE(QFile::link(share.path({}), file(QStringLiteral("enlace"))));
    const std::string before = dovra::test::folderSnapshot(remote);
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown AsistenteConexion"))) << seen();
    send(QStringLiteral("click AsistenteConexion BotSiguiente"));
    send(QStringLiteral("check AsistenteConexion OptNueva 1"));
    send(QStringLiteral("click AsistenteConexion BotSiguiente"));
    send(QStringLiteral("set AsistenteConexion TxtRutaBD ") + file(QStringLiteral("enlace/nueva")));
    send(QStringLiteral("click AsistenteConexion BotSiguiente"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Error"))) << seen();
    send(QStringLiteral("click Error BotAceptar"));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden Error"))) << seen();
    ASSERT_TRUE(settled()) << seen();
    EXPECT_EQ(dovra::test::folderSnapshot(remote), before);
    EXPECT_TRUE(configuredPath().isEmpty());
    process_.kill();
    process_.waitForFinished();
}

struct StalePath {
    const char* name;
    bool present; // otherwise the file is missing
    QByteArray content;
};

void PrintTo(const StalePath& path, std::ostream* out) {
    *out << path.name;
}

class StaleStart : public FirstRun, public testing::WithParamInterface<StalePath> {
protected:
    // The file is left as it was, and nothing its open made (a presence file, a journal) stays beside it.
    void expectLeftAsItWas() {
        const QString stale = file(QStringLiteral("Dovra.dat"));
        for (const char* beside : {"-uso", "-journal", "-wal", "-shm"}) {
            EXPECT_FALSE(QFileInfo::exists(stale + QLatin1String(beside))) << beside;
        }
        if (GetParam().present) {
            QFile kept(stale);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), GetParam().content);
        }
    }

    // A configured database that does not open: the connection error, then the assistant.
    void startOnStalePath() {
        if (GetParam().present) {
            QFile stale(file(QStringLiteral("Dovra.dat")));
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
            stale.write(GetParam().content);
        }
        writeSettings(QStringLiteral("[CONEXION]\nCAD=%1\n").arg(file(QStringLiteral("Dovra.dat"))));
        start();
        ASSERT_TRUE(waitFor(QStringLiteral("shown Error"))) << seen();
        send(QStringLiteral("click Error BotAceptar"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown AsistenteConexion"))) << seen();
    }
};

TEST_P(StaleStart, AnExistingDatabaseChosenInTheAssistantLeadsToTheLogin) {
    const QString good = sampleDatabase(QStringLiteral("otra/Calidad.dat"));
    startOnStalePath();
    chooseExisting(good);

    assistantFinished();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << "the program went on to the login: " << seen();
    EXPECT_TRUE(onlyTheNewLoginShown()) << seen();
    EXPECT_EQ(configuredPath(), good);
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    expectLeftAsItWas();
}

// Leaving the assistant leaves the login without a connection: the program ends, the settings as they were.
TEST_P(StaleStart, LeavingTheAssistantEndsTheProgram) {
    startOnStalePath();
    send(QStringLiteral("click AsistenteConexion BotCancelar"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << seen();
    send(QStringLiteral("click Pregunta BotSi"));
    ASSERT_TRUE(process_.waitForFinished(kPatienceMs)) << seen();
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 0);
    EXPECT_EQ(configuredPath(), file(QStringLiteral("Dovra.dat")));
    expectLeftAsItWas();
}

INSTANTIATE_TEST_SUITE_P(Paths, StaleStart,
                         testing::Values(StalePath{"missing", false, {}},
                                         StalePath{"notADatabase", true, QByteArray(6000, '\x5a')},
                                         StalePath{"empty", true, {}}, StalePath{"oneByte", true, "x"},
                                         StalePath{"plainText", true,
                                                   "[CONEXION]\r\nCAD=C:\\Datos\\Dovra.dat\r\n"}),
                         [](const testing::TestParamInfo<StalePath>& info) { return info.param.name; });

// What a restore killed on the way left beside the configured database: a staging folder holding a whole
// database. The start removes it once the database has opened, and leaves it while the database does not.
// Folders of the user's beside it, one named like a staging folder, one holding what a restore leaves
// beside a file of the user's, stay byte for byte through the start, the login and the next login window.
struct LeftoverStart {
    const char* name;
    bool databaseOpens;
};

class StartAfterAKilledRestore : public FirstRun, public testing::WithParamInterface<LeftoverStart> {
protected:
    QString database() const { return file(QStringLiteral("Dovra.dat")); }

    QStringList leftovers() const {
        return QDir(file(QStringLiteral(".")))
            .entryList({QStringLiteral("Dovra.dat.sustitucion-*")}, QDir::Dirs | QDir::Hidden);
    }

    // Restores a backup of the database with a workstation killed at the first step at which the backup's
    // database lies whole in the staging folder, before it takes the database's place (a folder that holds
    // the replaced database stays at every start); folders named like staging folders that were there before
    // stay.
    void killARestore() {
        const QString archive = file(QStringLiteral("copia.zip"));
        QProcess backup;
        backup.start(QStringLiteral(REPLACEMENT_WORKER), {QStringLiteral("copia"), database(), archive});
        ASSERT_TRUE(backup.waitForFinished(kPatienceMs));
        ASSERT_EQ(backup.exitCode(), 0) << backup.readAllStandardError().toStdString();
        const QStringList before = leftovers();
        for (int step = 1; step < 500; ++step) {
            QProcess restore;
            restore.start(QStringLiteral(REPLACEMENT_WORKER),
                          {QStringLiteral("restaurar"), archive, database(), QString::number(step)});
            while (!restore.canReadLine() && restore.waitForReadyRead(kPatienceMs)) {
            }
            ASSERT_TRUE(restore.readLine().startsWith("etapa")) << "no step left the backup's database";
            restore.kill();
            ASSERT_TRUE(restore.waitForFinished(kPatienceMs));
            QStringList left = leftovers();
            for (const QString& earlier : before) {
                left.removeOne(earlier);
            }
            if (!left.isEmpty() && QFileInfo(file(left.first() + QStringLiteral("/Dovra.dat"))).size() ==
                                       QFileInfo(database()).size()) {
                return;
            }
            for (const QString& folder : left) {
                QDir(file(folder)).removeRecursively();
            }
        }
    }

    // The user's folders, made before the restore is killed; their names.
    QStringList makeUserFolders() {
        const QStringList names{QStringLiteral("Dovra.dat.sustitucion-Abcdef"),
                                QStringLiteral("Dovra.dat.sustitucion-fotos")};
        for (const auto& [name, content] :
             {std::pair{"Dovra.dat.sustitucion-fotos/playa.jpg", QByteArray(3000, 'p')},
              std::pair{"Dovra.dat.sustitucion-fotos/viaje/nota.txt", QByteArray("nota")},
              std::pair{"Dovra.dat.sustitucion-Abcdef/anterior-Dovra.dat", QByteArray("copia guardada")},
              std::pair{"Dovra.dat.sustitucion-Abcdef/carta.txt", QByteArray("carta")}}) {
            const QString path = file(QString::fromLatin1(name));
            EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile written(path);
            EXPECT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(content);
        }
        return names;
    }

    std::string userFolders(const QStringList& names) const {
        std::string all;
        for (const QString& name : names) {
            all += dovra::test::folderSnapshot(file(name));
        }
        return all;
    }
};

TEST_P(StartAfterAKilledRestore, RemovesTheLeftoverOnlyOnceTheDatabaseOpens) {
    ASSERT_TRUE(QFile::copy(file(QString::fromLatin1(dovra::build::kSampleTemplateName)), database()));
    QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner);
    writeSettings(QStringLiteral("[CONEXION]\nCAD=%1\n").arg(database()));
    const QStringList users = makeUserFolders();
    const std::string before = userFolders(users);
    killARestore();
    const QStringList left = leftovers();
    ASSERT_EQ(left.size(), users.size() + 1);
    if (!GetParam().databaseOpens) {
        QFile broken(database());
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(QByteArray(6000, '\x5a'));
    }

    start();
    if (GetParam().databaseOpens) {
        ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
        EXPECT_EQ(leftovers(), users);
        logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
        send(QStringLiteral("trigger Principal SAL_CER"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
        EXPECT_EQ(leftovers(), users);
    } else {
        ASSERT_TRUE(waitFor(QStringLiteral("shown Error"))) << seen();
        send(QStringLiteral("click Error BotAceptar"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown AsistenteConexion"))) << seen();
        EXPECT_EQ(leftovers(), left);
    }
    EXPECT_EQ(userFolders(users), before);
}

INSTANTIATE_TEST_SUITE_P(Databases, StartAfterAKilledRestore,
                         testing::Values(LeftoverStart{"opening", true}, LeftoverStart{"notOpening", false}),
                         [](const testing::TestParamInfo<LeftoverStart>& info) { return info.param.name; });

} // namespace
