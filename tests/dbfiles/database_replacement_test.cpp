// Replacing the shared database file while other workstations and programs may be using it.
#include "dbfiles_fixture.h"
#include "staging_steps.h"
#include <db/exclusive_hold.h>
#include <db/integrity_check.h>
#include <db/journal_decision.h>
#include <db/presence.h>
#include <dbfiles/database_replacement.h>
#include <dbfiles/replacement_leftovers.h>
#include <dovra/build_config.h>
#include <foundation/parametros.h>
#include <support/fuse_share.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace dovra;

namespace {

quint64 fileNumber(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_ino;
}

class Replacing : public test::DbFilesTest {
protected:
    Replacement replaceWith(const char* templateName) {
        StagedDatabase staged(database());
        const ErrorInfo staging =
            stageTemplate(staged, QString::fromLatin1(templateName), Parametros::strContrasenaBD);
        EXPECT_TRUE(staging.ok()) << staging.description().toStdString();
        return replaceDatabase(staged, Parametros::strContrasenaBD);
    }

    // Nothing is left beside the database but itself, its presence file and the program's own files.
    void expectNoLeftovers() {
        EXPECT_EQ(folderEntries(), (QStringList{"DovraPrueba.dat", "DovraPrueba.dat-uso", "DovraPrueba.ini",
                                                "Inicio.dat", "Prueba.dat"}));
    }
};

TEST_F(Replacing, PutsTheNewDatabaseInPlaceAndKeepsNothingElse) {
    ASSERT_GT(users(), 0);
    const Replacement result = replaceWith(build::kEmptyTemplateName);
    ASSERT_TRUE(result.replaced()) << result.error.description().toStdString();
    EXPECT_EQ(users(), 0);
    expectNoLeftovers();
}

TEST_F(Replacing, CreatesADatabaseWhereNoneWas) {
    ASSERT_TRUE(QFile::remove(database()));
    ASSERT_TRUE(replaceWith(build::kSampleTemplateName).replaced());
    EXPECT_GT(users(), 0);
}

TEST_F(Replacing, EncryptsTheTemplateWithTheInstallationsOwnPassword) {
    Parametros::strContrasenaBD = QStringLiteral("otra contraseña, más larga");
    ASSERT_TRUE(replaceWith(build::kSampleTemplateName).replaced());
    EXPECT_TRUE(checkDatabaseFile(database(), Parametros::strContrasenaBD).ok());
    EXPECT_FALSE(checkDatabaseFile(database(), QString::fromLatin1(build::kDefaultDatabasePassword)).ok());
}

TEST_F(Replacing, AnOpenConnectionOfThisProgramCountsAsAUser) {
    const auto connection = connect();
    const Replacement result = replaceWith(build::kEmptyTemplateName);
    EXPECT_EQ(result.outcome, Replacement::Outcome::InUse);
    EXPECT_EQ(result.error.number(), db::errors::kInUse);
    connection->close();
    EXPECT_GT(users(), 0);
    EXPECT_TRUE(replaceWith(build::kEmptyTemplateName).replaced());
}

// The new file takes the journal the replaced one kept: a shared file once reached over the network stays in
// the rollback journal for the workstations of the computer that holds it, and a file never reached so keeps
// the write-ahead log.
class ReplacingAFile : public Replacing, public testing::WithParamInterface<bool> {};

TEST_P(ReplacingAFile, KeepsTheMarkOfAFileReachedOverTheNetwork) {
    const bool reachedOverNetwork = GetParam();
    {
        db::ConnectionOptions options;
        options.path = database();
        options.password = Parametros::strContrasenaBD;
        options.journalMode = reachedOverNetwork ? db::JournalMode::Network : db::JournalMode::Detect;
        db::Connection earlier;
        ASSERT_TRUE(earlier.open(options).ok());
    }
    ASSERT_TRUE(replaceWith(build::kSampleTemplateName).replaced());

    const auto local = connect();
    EXPECT_EQ(db::reachedOverNetwork(*local).value(), reachedOverNetwork);
    EXPECT_EQ(db::journalModeName(*local).value(),
              reachedOverNetwork ? QStringLiteral("delete") : QStringLiteral("wal"));
}

INSTANTIATE_TEST_SUITE_P(Files, ReplacingAFile, testing::Bool());

// Another process holding the database, each in its own way.
class HeldByAnotherProcess : public Replacing, public testing::WithParamInterface<const char*> {};

TEST_P(HeldByAnotherProcess, RefusesAndLeavesTheFileAsItWas) {
    const auto holder = holdDatabase(QString::fromLatin1(GetParam()));
    const quint64 held = fileNumber(database());

    const Replacement refused = replaceWith(build::kEmptyTemplateName);
    EXPECT_EQ(refused.outcome, Replacement::Outcome::InUse) << refused.error.description().toStdString();
    EXPECT_EQ(refused.error.number(), db::errors::kInUse);
    EXPECT_EQ(fileNumber(database()), held);

    test::release(*holder);
    EXPECT_GT(users(), 0);
    EXPECT_TRUE(replaceWith(build::kEmptyTemplateName).replaced());
    EXPECT_EQ(users(), 0);
    expectNoLeftovers();
}

INSTANTIATE_TEST_SUITE_P(Holders, HeldByAnotherProcess,
                         testing::Values("puesto", "puesto-red", "programa", "escritura"));

// Asked while this program is still connected: its own connections do not count, and stay announced.
TEST_F(Replacing, TellsBeforeTheLogOffWhetherAnotherWorkstationHoldsTheFile) {
    const auto own = connect();
    const auto another = connect();
    EXPECT_TRUE(checkNotOpenElsewhere(database()).ok());
    EXPECT_EQ(presence::ExclusiveUse(database()).outcome(), presence::ExclusiveUse::Outcome::InUse)
        << "this program's connections still keep a replacement out";

    const auto holder = holdDatabase(QStringLiteral("puesto-red"));
    const ErrorInfo refused = checkNotOpenElsewhere(database());
    EXPECT_EQ(refused.number(), db::errors::kInUse);
    EXPECT_TRUE(refused.description().contains(QStringLiteral("está abierto en otro puesto")));
    test::release(*holder);
    EXPECT_TRUE(checkNotOpenElsewhere(database()).ok());
}

TEST_F(Replacing, KeepsOtherWorkstationsOutWhileItReplaces) {
    {
        const presence::ExclusiveUse use(database());
        ASSERT_TRUE(use.granted());
        EXPECT_FALSE(anotherWorkstationOpens());
        // The replacement's own connections are let in.
        EXPECT_GT(users(), 0);
    }
    EXPECT_TRUE(anotherWorkstationOpens());
}

TEST_F(Replacing, PutsTheOldDatabaseBackWhenTheNewOneFailsItsCheck) {
    StagedDatabase staged(database());
    QFile broken(staged.file());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(8192, 'x'));
    broken.close();

    const Replacement result = replaceDatabase(staged, Parametros::strContrasenaBD);
    EXPECT_EQ(result.outcome, Replacement::Outcome::Failed);
    EXPECT_EQ(result.error.number(), db::errors::kAuthentication);
    EXPECT_GT(users(), 0);
}

// Files under a page open as empty databases and pass the integrity check: once swapped in they still fail
// as no database of this program, and the old file goes back to its place as it was.
class ReplacingWithAShortFile : public Replacing, public testing::WithParamInterface<int> {};

TEST_P(ReplacingWithAShortFile, PutsTheOldDatabaseBack) {
    QFile file(database());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const quint64 number = fileNumber(database());
    StagedDatabase staged(database());
    QFile shortFile(staged.file());
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray(GetParam(), 'x'));
    shortFile.close();

    const Replacement result = replaceDatabase(staged, Parametros::strContrasenaBD);
    EXPECT_EQ(result.outcome, Replacement::Outcome::Failed);
    EXPECT_EQ(fileNumber(database()), number);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    EXPECT_GT(users(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReplacingWithAShortFile, testing::Values(0, 1, 15));

TEST_F(Replacing, LeavesTheJournalOfAnUnreadableFileBehind) {
    // A damaged database with a write-ahead log of its own: the log must not be replayed into the new file.
    QFile damaged(database());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(4096, '\0'));
    damaged.close();
    QFile log(database() + QStringLiteral("-wal"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(QByteArray(40000, 'w'));
    log.close();

    ASSERT_TRUE(replaceWith(build::kSampleTemplateName).replaced());
    EXPECT_FALSE(QFileInfo::exists(database() + QStringLiteral("-wal")));
    EXPECT_TRUE(checkDatabaseFile(database(), Parametros::strContrasenaBD).ok());
    expectNoLeftovers();
}

// A folder made for a replacement that cannot take its staging name (the file system refuses the rename):
// the failure tells that rename, naming the folder and the name refused, and the folder does not stay.
TEST_F(Replacing, AFolderThatCannotBeRenamedIsToldAsARename) {
    test::refuseStagingNames(true);
    auto staged = std::make_unique<StagedDatabase>(database());
    test::refuseStagingNames(false);
    const QString told = staged->failure().description();
    const QString beside = QFileInfo(database()).absolutePath() + QLatin1Char('/');
    const QString making = QStringLiteral("No se puede cambiar el nombre de la carpeta \"%1")
                               .arg(QDir::toNativeSeparators(beside + makingFolderPrefix(database())));
    const QString named = QStringLiteral("\" a \"%1XXXXXX\": ")
                              .arg(QDir::toNativeSeparators(beside + stagingFolderPrefix(database())));
    EXPECT_TRUE(told.startsWith(making) && told.contains(named)) << told.toStdString();
    staged.reset();
    EXPECT_EQ(folderEntries().filter(QStringLiteral(".dat.")), QStringList())
        << "no folder of the replacement";
}

// A share whose file system cannot swap two files in one step (FUSE, as desktop mounts of SMB shares): the
// old file keeps a second name while the new one is renamed over it, so the path always names a database, and
// it goes back to its place when the new one fails its proof.
class ReplacingOnAShare : public Replacing, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (!test::FuseShare::available()) {
            GTEST_SKIP() << "this machine offers no FUSE";
        }
        share = std::make_unique<test::FuseShare>(folder.path());
        ASSERT_TRUE(share->mounted()) << "bindfs could not mount the folder";
    }
    void TearDown() override { share.reset(); }

    QString shared() const { return share->path(QStringLiteral("DovraPrueba.dat")); }
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<test::FuseShare> share;
};

TEST_P(ReplacingOnAShare, KeepsTheOldFileUntilTheNewOneIsProved) {
    const bool sound = GetParam();
    const QByteArray before = contents(database());
    Replacement result;
    {
        StagedDatabase staged(shared());
        if (sound) {
            const ErrorInfo staging = stageTemplate(staged, QString::fromLatin1(build::kEmptyTemplateName),
                                                    Parametros::strContrasenaBD);
            ASSERT_TRUE(staging.ok()) << staging.description().toStdString();
        } else {
            QFile shortFile(staged.file());
            ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
            shortFile.write("x");
        }
        result = replaceDatabase(staged, Parametros::strContrasenaBD);
    }
    EXPECT_EQ(result.replaced(), sound) << result.error.description().toStdString();
    if (sound) {
        EXPECT_EQ(users(), 0);
    } else {
        EXPECT_EQ(contents(database()), before);
    }
    expectNoLeftovers();
}

INSTANTIATE_TEST_SUITE_P(NewFiles, ReplacingOnAShare, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Sound" : "OneByte";
                         });

} // namespace
