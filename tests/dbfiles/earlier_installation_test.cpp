// Taking over the settings and database of an earlier Norvo Tesk installation.
#include <dbfiles/earlier_installation.h>
#include <foundation/parametros.h>
#include <foundation/program.h>
#include <support/foundation_test.h>
#include <support/scoped_home.h>
#include <support/scripted_responder.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace dovra;

namespace {

// Runs RestaurarConfiguracionAnterior() against a pretend earlier installation in a scoped home
// and checks three results: the messages shown, the database path in the settings and the files
// left on disk. The fixture makes the earlier folder; a test then writes the earlier settings,
// adds a database where it needs one, and calls agree() or the takeover itself. Answers have to be
// queued in the responder before that call, because the windows come up while it runs. The
// question below is expected as the first message whenever a takeover is offered.
const QString kQuestion =
    QStringLiteral("Se ha encontrado una configuración de una instalación anterior de Norvo "
                   "Tesk. ¿Desea utilizar esta configuración?");

class Takeover : public test::FoundationTest {
protected:
    Takeover() {
        // Members are built before this body runs, so the scoped home is already in place and the
        // folder resolves inside it.
        earlier = carpetaInstalacionAnterior();
        QDir().mkpath(earlier);
    }

    // An empty cad leaves the CAD line out altogether instead of writing an empty value. A failed
    // ASSERT here leaves only this helper; the calling test goes on.
    void writeEarlierSettings(const QString& cad) {
        QFile file(QDir(earlier).filePath(QStringLiteral("Norvo Tesk.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written by the earlier product on Windows: Windows-1252 text.
        file.write("[CONEXION]\r\n");
        if (!cad.isEmpty()) {
            file.write("CAD=" + cad.toLatin1() + "\r\n");
        }
        // A setting that has nothing to do with the database, read back later to show that other
        // sections survive the takeover.
        file.write("[SONIDOS]\r\nClic=0\r\n");
    }
    // Makes missing parent folders too, which the shared folder red/datos relies on, and replaces
    // the content of a file already there.
    static void touch(const QString& file, const QByteArray& content) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    // A file that cannot be opened reads as empty, so comparing with a non-empty content also
    // fails when the file is missing.
    static QByteArray contentOf(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    QString configured() const {
        return Parametros::readSetting(QStringLiteral("CONEXION"), QStringLiteral("CAD"));
    }
    // Agrees to the takeover and answers every message after it.
    void agree() {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
        // Spare acknowledgements: a clean takeover shows the question alone and uses none of them.
        // Tests compare messages() exactly to catch an extra message that these would dismiss
        // unnoticed.
        for (int i = 0; i < 3; ++i) {
            responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        }
        RestaurarConfiguracionAnterior();
    }
    QStringList messages() const { return responder.messages(); }

    test::ScopedHome home;
    QString earlier;
    ScriptedResponder responder;
};

TEST_F(Takeover, TheDefaultFolderIsTheEarlierProductsWindowsFolderUnderWine) {
    EXPECT_EQ(earlier, home.path() + QStringLiteral("/.wine/drive_c/Archivos de programa/Norvo Tesk"));
}

TEST_F(Takeover, ADatabaseInTheEarlierFolderMovesBesideTheProgram) {
    // The folder is spelled in another letter case and cualquiera.dat does not exist. The file
    // that moves is still Norvo Tesk.dat, so the folder decides, whatever its case, and not the
    // file name in the settings.
    writeEarlierSettings(QStringLiteral("c:\\archivos de PROGRAMA\\Norvo Tesk\\cualquiera.dat"));
    touch(QDir(earlier).filePath(QStringLiteral("Norvo Tesk.dat")), "base anterior");
    agree();
    EXPECT_EQ(messages(), QStringList{kQuestion});
    EXPECT_EQ(configured(), program::file(QStringLiteral("Dovra.dat")));
    EXPECT_EQ(contentOf(program::file(QStringLiteral("Dovra.dat"))), QByteArray("base anterior"));
    EXPECT_FALSE(QFileInfo::exists(QDir(earlier).filePath(QStringLiteral("Norvo Tesk.ini"))));
    EXPECT_EQ(Parametros::readSetting(QStringLiteral("SONIDOS"), QStringLiteral("Clic")), QStringLiteral("0"))
        << "the rest of the earlier settings come along";
}

TEST_F(Takeover, APathOfThisSystemInsideTheEarlierFolderCountsToo) {
    // The same folder as a native path: the database still moves beside the program and is not
    // renamed where it lies, as it is in the Elsewhere cases.
    writeEarlierSettings(QDir(earlier).filePath(QStringLiteral("Norvo Tesk.dat")));
    touch(QDir(earlier).filePath(QStringLiteral("Norvo Tesk.dat")), "base anterior");
    agree();
    EXPECT_EQ(configured(), program::file(QStringLiteral("Dovra.dat")));
    EXPECT_TRUE(QFileInfo::exists(program::file(QStringLiteral("Dovra.dat"))));
}

struct ElsewhereCase {
    const char* label;
    const char* name;       // the earlier database's file name in the shared folder
    bool dovraAlreadyThere; // a file Dovra.dat is in that folder already
};

// GoogleTest finds this through the parameter's namespace, so it has to stay beside the struct;
// without it a failure would print the case as raw bytes.
void PrintTo(const ElsewhereCase& c, std::ostream* out) {
    *out << c.label;
}

class Elsewhere : public Takeover, public testing::WithParamInterface<ElsewhereCase> {};

TEST_P(Elsewhere, TheDatabaseTakesTheNewNameInItsOwnFolder) {
    const ElsewhereCase& c = GetParam();
    const QString shared = path(QStringLiteral("red/datos"));
    const QString old = QDir(shared).filePath(QString::fromUtf8(c.name));
    const QString renamed = QDir(shared).filePath(QStringLiteral("Dovra.dat"));
    touch(old, "compartida");
    if (c.dovraAlreadyThere) {
        touch(renamed, "ya estaba");
    }
    writeEarlierSettings(old);
    agree();
    // Holds even when the rename fails: in newNameTaken the settings end up naming the Dovra.dat
    // that was already there ("ya estaba"), while the old file keeps its name and content.
    EXPECT_EQ(configured(), renamed);
    if (c.dovraAlreadyThere) {
        // last() needs a non-empty list, so the test stops here when nothing was shown.
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_EQ(messages().last(),
                  QStringLiteral("Se ha producido un error al intentar renombrar la base de datos."));
        EXPECT_EQ(contentOf(renamed), QByteArray("ya estaba"));
        EXPECT_EQ(contentOf(old), QByteArray("compartida"));
    } else {
        EXPECT_EQ(messages(), QStringList{kQuestion});
        EXPECT_EQ(contentOf(renamed), QByteArray("compartida"));
        EXPECT_FALSE(QFileInfo::exists(old));
    }
}

// There is no name generator, so the tests are numbered 0 to 2 and the label shows only in the
// printed parameter. The second case also changes the extension, from calidad.mdb to Dovra.dat.
INSTANTIATE_TEST_SUITE_P(Cases, Elsewhere,
                         testing::Values(ElsewhereCase{"earlierName", "Norvo Tesk.dat", false},
                                         ElsewhereCase{"otherName", "calidad.mdb", false},
                                         ElsewhereCase{"newNameTaken", "Norvo Tesk.dat", true}));

TEST_F(Takeover, AMissingEarlierDatabaseIsReportedAndThePathWrittenAllTheSame) {
    writeEarlierSettings(QStringLiteral("C:\\Archivos de programa\\Norvo Tesk\\Norvo Tesk.dat"));
    agree();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(
        messages().last(),
        QStringLiteral("Se ha producido un error al intentar trasladar la base de datos a la nueva ruta."));
    EXPECT_EQ(configured(), program::file(QStringLiteral("Dovra.dat")));
}

TEST_F(Takeover, SettingsWithoutADatabaseAreTakenOverAlone) {
    writeEarlierSettings(QString());
    agree();
    EXPECT_TRUE(QFileInfo::exists(Parametros::settingsFilePath()));
    EXPECT_TRUE(configured().isEmpty());
    EXPECT_EQ(messages(), QStringList{kQuestion});
}

// The earlier file was readable by everybody; taken over, it holds this installation's secrets and keeps to
// its owner, with a database path written into it or without.
class TakenOverSettings : public Takeover, public testing::WithParamInterface<const char*> {};

TEST_P(TakenOverSettings, AreReadableByTheirOwnerOnly) {
    writeEarlierSettings(QString::fromUtf8(GetParam()));
    const QByteArray earlierFile =
        QFile::encodeName(QDir(earlier).filePath(QStringLiteral("Norvo Tesk.ini")));
    // Set outright so that the umask plays no part: under 077 the file would start as 0600 and the
    // final check would prove nothing.
    ASSERT_EQ(::chmod(earlierFile.constData(), 0644), 0);
    agree();
    // Makes sure the takeover was really offered; value(0) gives an empty string when no message
    // came.
    ASSERT_EQ(messages().value(0), kQuestion);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(Parametros::settingsFilePath()).constData(), &info), 0);
    // The mask drops the file type and keeps the permission and special bits: a regular file's
    // 0100600 becomes 0600.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// The empty path writes no CAD line. The other names a database that is not there, so an error
// message may follow, which is why the test compares only the first message.
INSTANTIATE_TEST_SUITE_P(Paths, TakenOverSettings,
                         testing::Values("", "c:\\Archivos de programa\\Norvo Tesk\\x.dat"));

TEST_F(Takeover, DecliningLeavesEverythingAndAsksAgainNextTime) {
    writeEarlierSettings(QStringLiteral("/red/Norvo Tesk.dat"));
    for (int time = 0; time < 2; ++time) {
        // One answer for each round; the second question shows that a refusal is not remembered.
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        RestaurarConfiguracionAnterior();
    }
    EXPECT_EQ(messages(), (QStringList{kQuestion, kQuestion}));
    EXPECT_FALSE(QFileInfo::exists(Parametros::settingsFilePath()));
}

TEST_F(Takeover, AnInstallationWithItsOwnSettingsIsNotAsked) {
    // Earlier settings are present, so only the installation's own settings can hold the question
    // back.
    writeEarlierSettings(QStringLiteral("/red/Norvo Tesk.dat"));
    writeSettings("[CONEXION]\nCAD=/datos/Dovra.dat\n");
    RestaurarConfiguracionAnterior();
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(configured(), QStringLiteral("/datos/Dovra.dat"));
}

} // namespace
