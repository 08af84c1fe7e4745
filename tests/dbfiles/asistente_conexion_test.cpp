// The connection assistant, walked step by step.
#include "dbfiles_fixture.h"
#include <db/mount_table.h>
#include <dbfiles/asistente_conexion.h>
#include <dbfiles/database_messages.h>
#include <dbfiles/ficheros_base_datos.h>
#include <dbfiles/new_database.h>
#include <foundation/funcionalidades.h>
#include <foundation/login.h>
#include <foundation/login_access.h>
#include <foundation/login_handover.h>
#include <foundation/login_tokens.h>
#include <foundation/parametros.h>
#include <foundation/session.h>
#include <foundation/startup.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>
#include <support/folder_snapshot.h>
#include <support/fuse_share.h>
#include <support/patience.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace dovra;

namespace {

// Shown both by the test button and by the step forward when the path does not open as a database.
const QString kTestFailed =
    QStringLiteral("La prueba de conexión para la ruta de base de datos introducida ha fallado.");

// Read from the settings each time, so comparing it before and after a walk tells whether the
// assistant wrote a new path. It is empty once the settings file has been removed.
QString configuredPath() {
    return Parametros::readSetting(QStringLiteral("CONEXION"), QStringLiteral("CAD"));
}

// What a user of the assistant does: choose an option and a path, and walk to the last step.
void walk(AsistenteConexion& assistant, bool nueva, const QString& path, bool sample = false) {
    // The first click leads to step 1, the options, and the second to step 2, the path. The third
    // does the real work: it ends at step 3 if that succeeds, and stays at step 2 with a message
    // if it is refused.
    assistant.BotSiguiente->click();
    (nueva ? assistant.OptNueva : assistant.OptExistente)->setChecked(true);
    assistant.BotSiguiente->click();
    assistant.TxtRutaBD->setText(path);
    assistant.chkPrueba->setChecked(sample);
    assistant.BotSiguiente->click();
}

// Holds an assistant that is already on screen, since the tests ask its controls for isVisible(),
// which is false for children of a hidden window.
class Assistant : public test::DbFilesTest {
protected:
    Assistant() { assistant.show(); }
    ~Assistant() override {
        // Whatever step it was left at, the window goes without asking.
        assistant.intPaso = 3;
        assistant.close();
    }

    AsistenteConexion assistant;
};

TEST_F(Assistant, CreatesTheSampleDatabaseInANewFolderAndNamesIt) {
    // Neither folder exists yet. As the path ends in no database file name, it is taken as a
    // folder, made, and the default file name is added to it.
    const QString folderTyped = path(QStringLiteral("red/compartida"));
    walk(assistant, true, folderTyped, true);
    const QString created = folderTyped + QStringLiteral("/DovraPrueba.dat");

    EXPECT_EQ(assistant.intPaso, 3);
    EXPECT_TRUE(assistant.booCompleta);
    EXPECT_EQ(assistant.TxtRutaBD->text(), created);
    EXPECT_EQ(configuredPath(), created);
    // Tells the sample from the empty template: the sample comes with users, the template has
    // none.
    EXPECT_GT(users(created), 0);
    EXPECT_TRUE(assistant.BotAceptar->isVisible());
    EXPECT_FALSE(assistant.BotSiguiente->isVisible());
    EXPECT_FALSE(assistant.BotAnterior->isVisible());
    EXPECT_FALSE(assistant.BotCancelar->isVisible());
    EXPECT_EQ(responder.shown().size(), 0);

    // Unticked so that accepting merely closes the window; the restart is covered by the Wired
    // tests.
    assistant.chkReiniciar->setChecked(false);
    assistant.BotAceptar->click();
    EXPECT_FALSE(assistant.isVisible());
}

TEST_F(Assistant, AnEmptyPathCreatesTheDatabaseBesideTheProgram) {
    // An empty path resolves to the file that database() names, where the fixture already has a
    // database with users. A count of 0 therefore proves that it was replaced.
    walk(assistant, true, QString());
    EXPECT_EQ(configuredPath(), database());
    EXPECT_EQ(users(), 0) << "the empty template took the sample database's place";
}

TEST_F(Assistant, AnExistingDatabaseIsNamedOnlyOnceItOpens) {
    const QString before = configuredPath();
    // The file is missing, so the step must refuse it without making it the configured path.
    walk(assistant, false, path(QStringLiteral("NoExiste.dat")));
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kTestFailed);
    EXPECT_EQ(assistant.intPaso, 2) << "the path can be corrected";
    EXPECT_FALSE(assistant.booCompleta);
    EXPECT_EQ(configuredPath(), before);

    const QString other = path(QStringLiteral("otra.dat"));
    // A copy of a real database, so that the path differs from the configured one and still opens.
    ASSERT_TRUE(QFile::copy(database(), other));
    // The assistant is still at the path step, so correcting the text is enough and the walk need
    // not start again.
    assistant.TxtRutaBD->setText(other);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    EXPECT_TRUE(assistant.botProbar->isVisible());
    assistant.botProbar->click();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral(
                  "La prueba de conexión ha resultado satisfactoria para la ruta de base de datos:\r\r") +
                  other);
    // Testing the path only reports; it is this step that writes it to the settings.
    assistant.BotSiguiente->click();
    EXPECT_EQ(assistant.intPaso, 3);
    EXPECT_EQ(configuredPath(), other);
}

// A file that is no database of this program is refused, by the test and by the step, and is left as it was:
// no journal, no mark, not a byte written.
class NotADatabase : public Assistant, public testing::WithParamInterface<QByteArray> {};

TEST_P(NotADatabase, IsRefusedAndLeftAsItWas) {
    const QString file = path(QStringLiteral("otra.dat"));
    {
        // The inner block closes the file, so its bytes are on disk before the assistant looks at
        // it.
        QFile other(file);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(GetParam());
    }
    const QString before = configuredPath();
    // Two messages are expected, one from the last click of the walk and one from the test button,
    // and each needs its own answer.
    for (int message = 0; message < 2; ++message) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    }
    walk(assistant, false, file);
    assistant.botProbar->click();
    EXPECT_EQ(responder.messages(), (QStringList{kTestFailed, kTestFailed}));
    EXPECT_EQ(assistant.intPaso, 2);
    EXPECT_EQ(configuredPath(), before);
    QFile other(file);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), GetParam());
    // The first three are the files SQLite keeps beside a database; -uso is the program's own
    // presence file.
    for (const char* beside : {"-wal", "-shm", "-journal", "-uso"}) {
        EXPECT_FALSE(QFileInfo::exists(file + QLatin1String(beside))) << beside;
    }
}

// Files that are no database: empty, one byte, shorter than a page, plain text, and noise longer than a page.
const QList<QByteArray> kNotDatabases{QByteArray(), QByteArray("x"), QByteArray(15, 'y'),
                                      QByteArray("[CONEXION]\r\nCAD=C:\\Datos\\Dovra.dat\r\n"),
                                      QByteArray(6000, '\x5a')};

// WiredNotADatabase runs over the same list, so a kind of file added there is tried in the
// assistant and at the login.
INSTANTIATE_TEST_SUITE_P(Files, NotADatabase, testing::ValuesIn(kNotDatabases));

// A folder on a share whose computers never see each other's locks (the mount table says sshfs): the test,
// the step to an existing database and a new database there are refused with the refusal's own text, and
// nothing is made or written in the folder.
struct ShareCase {
    // Also becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores and must be unique among the cases.
    const char* name;
    bool nueva;
    // When set, the path is tried with the test button and `nueva` is not looked at.
    bool probar;
    const char* typed; // below the share's folder
};

// Found by argument-dependent lookup, so it has to stay in the namespace of ShareCase; without it
// GoogleTest prints the bytes of the struct.
void PrintTo(const ShareCase& c, std::ostream* out) {
    *out << c.name;
}

class ShareWithoutLocks : public Assistant, public testing::WithParamInterface<ShareCase> {
protected:
    // The mount table is set for the whole process. Withdrawing it here keeps later tests from
    // seeing a share that is not there, even when an assertion ends the test early.
    ~ShareWithoutLocks() override { db::setMountTable(std::nullopt); }
};

TEST_P(ShareWithoutLocks, IsRefusedInItsOwnWordsAndNothingIsMadeThere) {
    const ShareCase& c = GetParam();
    const QString share = path(QStringLiteral("remota"));
    ASSERT_TRUE(QDir().mkpath(share));
    // With a real database in place, the refusal can only come from the share, not from a file
    // that is missing or unreadable.
    ASSERT_TRUE(QFile::copy(database(), share + QStringLiteral("/Calidad.dat")));
    // Two entries in the form of Linux's mountinfo: the root on ext4, and below it the share as
    // fuse.sshfs. The canonical path is used because such a table names mount points with their
    // links resolved.
    db::setMountTable("22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n61 22 0:52 / " +
                      QFile::encodeName(QFileInfo(share).canonicalFilePath()) +
                      " rw,nosuid,nodev,relatime shared:31 - fuse.sshfs servidor:/datos rw\n");
    // Taken after the copy and with hidden entries, so that any journal, presence file or new
    // folder left by the attempt shows up as a difference.
    const QStringList before = QDir(share).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString configured = configuredPath();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    const QString typed = share + QLatin1Char('/') + QLatin1String(c.typed);
    // Walked by hand, since walk() would end with the step forward and bring a second message.
    if (c.probar) {
        assistant.BotSiguiente->click();
        assistant.OptExistente->setChecked(true);
        assistant.BotSiguiente->click();
        assistant.TxtRutaBD->setText(typed);
        assistant.botProbar->click();
    } else {
        walk(assistant, c.nueva, typed);
    }

    // Asserted because one answer was prepared: the refusal must come once, with no general
    // connection error before or after it.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(test::toldTheSshfsRefusal(responder));
    EXPECT_EQ(assistant.intPaso, 2);
    EXPECT_EQ(configuredPath(), configured);
    EXPECT_EQ(QDir(share).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// The new-database cases cover the three shapes a path can take: the folder itself, a folder still
// to be made, and a file that already exists there.
INSTANTIATE_TEST_SUITE_P(Steps, ShareWithoutLocks,
                         testing::Values(ShareCase{"Probar", false, true, "Calidad.dat"},
                                         ShareCase{"ExistingDatabase", false, false, "Calidad.dat"},
                                         ShareCase{"NewDatabaseInTheFolder", true, false, ""},
                                         ShareCase{"NewDatabaseInANewFolder", true, false, "nueva"},
                                         ShareCase{"NewDatabaseOverAnother", true, false, "Calidad.dat"}),
                         [](const testing::TestParamInfo<ShareCase>& info) {
                             return std::string(info.param.name);
                         });

// Such a share for real (an sshfs mount), reached through a link, for a new database in a folder still to be
// made there: refused in the share's own words, and nothing is made on the share.
TEST_F(Assistant, ANewDatabaseThroughALinkIntoALocklessShareIsRefusedAndNothingIsMadeThere) {
    if (!test::FuseShare::available()) {
        // Without FUSE the test is skipped, not failed; the cases above need no mount, as they
        // replace the mount table.
        GTEST_SKIP() << "this machine offers no FUSE";
    }
    const QString remote = path(QStringLiteral("remota"));
    ASSERT_TRUE(QDir().mkpath(remote));
    test::FuseShare share(remote, QStringLiteral("sshfs"));
    ASSERT_TRUE(share.mounted()) << "bindfs could not mount the folder";
    // The path typed below goes through this link and ends in a folder that does not exist, so
    // neither its text nor a look at the final folder reveals the share.
    ASSERT_TRUE(QFile::link(share.path({}), path(QStringLiteral("enlace"))));
    // The snapshot is of the folder behind the mount, so it shows whatever was written through the
    // share.
    const std::string before = test::folderSnapshot(remote);
    const QString configured = configuredPath();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));

    walk(assistant, true, path(QStringLiteral("enlace/nueva")));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(test::toldTheSshfsRefusal(responder));
    EXPECT_EQ(assistant.intPaso, 2);
    EXPECT_EQ(configuredPath(), configured);
    EXPECT_EQ(test::folderSnapshot(remote), before);
}

TEST_F(Assistant, ShowsTheControlsOfEachOption) {
    // No option is touched, so reaching the controls for a new database also shows that this is
    // the initial choice while a path is configured.
    assistant.BotSiguiente->click();
    assistant.BotSiguiente->click();
    EXPECT_TRUE(assistant.LabNueva->isVisible());
    EXPECT_TRUE(assistant.chkPrueba->isVisible());
    EXPECT_TRUE(assistant.chkPrueba->text().contains(QStringLiteral("(usuario: admin, contraseña: admin)")));
    EXPECT_FALSE(assistant.botProbar->isVisible());
    // Goes back one step, to the options, where the other choice can be made.
    assistant.BotAnterior->click();
    assistant.OptExistente->setChecked(true);
    assistant.BotSiguiente->click();
    EXPECT_TRUE(assistant.LabExistente->isVisible());
    EXPECT_FALSE(assistant.LabNueva->isVisible());
    EXPECT_TRUE(assistant.botProbar->isVisible());
    EXPECT_EQ(configuredPath(), database()) << "walking the first steps changes nothing";
}

TEST_F(Assistant, ReplacingADatabaseAnotherWorkstationUsesIsRefused) {
    const auto other = holdDatabase(QStringLiteral("puesto-red"));
    // With no settings file the configured path is empty, so the last check can tell that the
    // refused step wrote nothing.
    ASSERT_TRUE(QFile::remove(Parametros::settingsFilePath()));
    walk(assistant, true, database());
    // Released before the checks, so that counting the users below does not depend on the other
    // workstation's hold.
    test::release(*other);
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Error de bloqueo. No se puede sustituir la base de datos porque está abierta en "
                       "otro puesto o en otro programa. Cierre la aplicación en los demás puestos e "
                       "inténtelo de nuevo."));
    EXPECT_EQ(assistant.intPaso, 2);
    // An empty template in its place would give 0, so the old database is still there.
    EXPECT_GT(users(), 0);
    EXPECT_TRUE(configuredPath().isEmpty());
}

TEST_F(Assistant, ATrailingSeparatorGoesWhenThePathBoxLosesTheFocus) {
    assistant.TxtRutaBD->setText(QStringLiteral("/datos/calidad/"));
    // Sent straight to the box, so the result does not depend on the window system giving the test
    // window the focus.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(assistant.TxtRutaBD, &out);
    EXPECT_EQ(assistant.TxtRutaBD->text(), QStringLiteral("/datos/calidad"));
}

// The parameter is the button pressed in the question: BotSi leaves, BotNo stays.
class Leaving : public Assistant, public testing::WithParamInterface<const char*> {};

TEST_P(Leaving, BeforeTheEndAsksFirst) {
    assistant.BotSiguiente->click();
    // Prepared before the click, because the question opens inside it and waits for its answer
    // there.
    responder.answer(ScriptedResponder::click(QString::fromLatin1(GetParam())));
    assistant.BotCancelar->click();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral(
                  "La configuración todavía no ha finalizado. ¿Desea interrumpir la configuración y salir "
                  "del asistente?"));
    const bool leaves = QLatin1String(GetParam()) == QLatin1String("BotSi");
    EXPECT_EQ(assistant.isVisible(), !leaves);
    // Holds for both answers: asking does not move the assistant from its step.
    EXPECT_EQ(assistant.intPaso, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, Leaving, testing::Values("BotSi", "BotNo"));

// A typed path with the file it is completed to and the folder that has to be made first, empty
// when there is none to make.
struct PathCase {
    const char* typed;
    const char* file; // relative to the program's folder when it does not start with "/"
    const char* folderToCreate;
};

// Tests the path function by itself, so no assistant is opened; the fixture is there for the
// program's folder, against which relative results are compared.
class NewPath : public test::DbFilesTest, public testing::WithParamInterface<PathCase> {};

TEST_P(NewPath, IsCompletedAsTheAssistantCreatesIt) {
    const PathCase& c = GetParam();
    const NewDatabasePath completed = rutaNuevaBaseDatos(QString::fromUtf8(c.typed));
    const QString file = QString::fromUtf8(c.file);
    EXPECT_EQ(completed.file, file.startsWith(QLatin1Char('/')) ? file : path(file));
    EXPECT_EQ(completed.folderToCreate, QString::fromUtf8(c.folderToCreate));
}

// Blanks count as an empty path. An ending of .dat or .mdb, in any case for the first, marks a
// file, which is kept as typed. Anything else is a folder, even with a dot in its name:
// /datos/copia.datos becomes /datos/copia.datos/DovraPrueba.dat. Separators at the end are dropped
// before the file name is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewPath,
    testing::Values(PathCase{"", "DovraPrueba.dat", ""}, PathCase{"   ", "DovraPrueba.dat", ""},
                    PathCase{"/datos/Calidad.DAT", "/datos/Calidad.DAT", ""},
                    PathCase{"/datos/antigua.mdb", "/datos/antigua.mdb", ""},
                    PathCase{"/datos/calidad", "/datos/calidad/DovraPrueba.dat", "/datos/calidad"},
                    PathCase{"/datos/calidad//", "/datos/calidad/DovraPrueba.dat", "/datos/calidad"},
                    PathCase{"/datos/copia.datos", "/datos/copia.datos/DovraPrueba.dat",
                             "/datos/copia.datos"}));

// The program's own way in: the login window, with no database configured, and the dispatcher. The
// program's main window is wired as the program wires it.
class Wired : public test::DbFilesTest {
protected:
    Wired() {
        instalarPrincipal([] {});
        // start() calls whatever stands in startupSteps(), so the login step has to be in place
        // before a test starts.
        startupSteps().showLogin = [] { mostrarLogin(false); };
        // Makes the assistant reachable, among others through the dispatcher's CON_ASI entry that
        // the last test calls.
        registrarFicherosBaseDatos();
    }

    // The start-up's own steps in their order: the main window loaded hidden, then the login window.
    static void start() {
        startupSteps().loadMainWindow();
        startupSteps().showLogin();
    }
};

TEST_F(Wired, FromTheLoginTheAssistantRestartsItOnTheNewDatabase) {
    // Both go, so that there is neither a configured path nor a database beside the program to
    // propose.
    ASSERT_TRUE(QFile::remove(Parametros::settingsFilePath()));
    ASSERT_TRUE(QFile::remove(database()));
    // Reads the parameters again after the file has gone; otherwise the values in memory would
    // still name the old database.
    Parametros::CargarParametrosIni();
    const QString created = path(QStringLiteral("nueva/Calidad.dat"));
    // A path ending in .dat is a file and asks for no folder to be made, so the test makes the
    // folder itself.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("nueva"))));
    // Filled in by the dialog's callback and checked at the end; the callback holds references, so
    // these have to outlive start().
    bool restartLocked = false;
    bool mainWindowHidden = false;
    responder.answer([&](QDialog& dialog) {
        // The cast relies on the order of the answers: the first dialog to open has to be the
        // assistant.
        auto& assistant = static_cast<AsistenteConexion&>(dialog);
        mainWindowHidden = Principal::cargado() && !Principal::cargado()->isVisible();
        // Coming from the login, the restart box is ticked and disabled, so the user cannot leave
        // the login without a database to open.
        restartLocked = !assistant.chkReiniciar->isEnabled() && assistant.chkReiniciar->isChecked();
        walk(assistant, true, created);
        assistant.BotAceptar->click();
    });
    // The new login window finds no user in the empty database.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    start();
    // Lets events posted while the assistant closed run before anything is checked.
    QCoreApplication::processEvents();

    EXPECT_TRUE(mainWindowHidden) << "the main window is loaded, hidden, before the login";
    EXPECT_TRUE(restartLocked);
    EXPECT_EQ(configuredPath(), created);
    // The path in memory has to follow the one in the settings, as the new login connects with it.
    EXPECT_EQ(Parametros::strRutaBD, created);
    ASSERT_NE(Login::cargado(), nullptr);
    EXPECT_TRUE(Login::cargado()->isVisible());
    EXPECT_TRUE(Login::cargado()->session().cnnConexion.isOpen());
    EXPECT_EQ(Login::cargado()->session().cnnConexion.path(), created);
    EXPECT_TRUE(responder.last()
                    .text(QStringLiteral("LabMensaje"))
                    .startsWith(QStringLiteral("No ha sido definido")));
}

TEST_F(Wired, WithoutAConfiguredPathTheDatabaseBesideTheProgramIsProposedNotOpened) {
    // The settings alone are removed; the database stays beside the program, and that is what
    // makes the proposal possible.
    ASSERT_TRUE(QFile::remove(Parametros::settingsFilePath()));
    Parametros::CargarParametrosIni();
    bool proposed = false;
    responder.answer([&](QDialog& dialog) {
        auto& assistant = static_cast<AsistenteConexion&>(dialog);
        proposed = assistant.OptExistente->isChecked() && assistant.TxtRutaBD->text() == database();
        // walk() would set the option and the path itself. Clicking straight through shows that
        // the proposed values are enough.
        for (int step = 0; step < 3; ++step) {
            assistant.BotSiguiente->click();
        }
        assistant.BotAceptar->click();
    });
    start();
    QCoreApplication::processEvents();

    EXPECT_TRUE(proposed);
    EXPECT_EQ(configuredPath(), database()) << "taken only once the user has agreed";
    ASSERT_NE(Login::cargado(), nullptr);
    EXPECT_EQ(Login::cargado()->session().cnnConexion.path(), database());
    // The sample's users are still there, so agreeing opened the file and did not create one over
    // it.
    EXPECT_GT(users(), 1) << "the proposal is never replaced by a new database";
}

// A configured path that names no readable database: the connection error (leaving nothing beside the file),
// then the assistant, whose restart keeps the login remembered on this computer.
TEST_F(Wired, AnUnreadableDatabaseLeadsToTheAssistantWhoseRestartKeepsTheRememberedLogin) {
    const QString noise = path(QStringLiteral("ruido.dat"));
    // Noise longer than a database page, so the file is refused for its content and not for its
    // length.
    writeFile(QStringLiteral("ruido.dat"), QByteArray(6000, '\x5a'));
    db::Status status;
    // Issued in the good database while the settings still lead there. The remembered login is
    // therefore valid again as soon as the assistant names that file.
    const QString token = LoginTokens::issue(*connect(), QStringLiteral("mgarcia"), status);
    ASSERT_TRUE(status.ok());
    // The settings name the noise file, but carry the user, the token and this computer's
    // identifier, which together make up the remembered login. The assistant must change the path
    // and leave these three alone.
    writeSettings("[CONEXION]\nCAD=" + noise.toUtf8() + "\n[ACCESO]\nEspera=0\n[USUARIO]\nCOD=mgarcia\nPAS=" +
                  token.toUtf8() + "\nSER=" + computerIdentifier().toUtf8() + "\n");
    Parametros::CargarParametrosIni();
    QString entered;
    // Takes the place of the real start of a session and just records who entered, which is the
    // sign the test waits for.
    loginHandOver().startSession = [&entered](Session& session) { entered = session.strUsuario; };

    // Answers are used in the order given: first the connection error, then the assistant.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    responder.answer([&](QDialog& dialog) {
        auto& assistant = static_cast<AsistenteConexion&>(dialog);
        walk(assistant, false, database());
        assistant.BotAceptar->click();
    });
    start();
    ASSERT_GE(responder.shown().size(), 1);
    EXPECT_EQ(
        responder.shown().first().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Error de conexión. Se ha producido un error al intentar conectar con la base de "
                       "datos. Compruebe que el ordenador en el que se encuentre situada la base de "
                       "datos está encendido y conectado a la red."));
    // The remembered login enters from the event loop some time after start() returns, so the test
    // runs the loop until a user is recorded or its patience ends.
    EXPECT_TRUE(QTest::qWaitFor([&entered] { return !entered.isEmpty(); }, dovra::test::kPatienceMs));
    EXPECT_EQ(entered, QStringLiteral("mgarcia"));
    EXPECT_EQ(configuredPath(), database());
    ASSERT_NE(Login::cargado(), nullptr);
    EXPECT_TRUE(Login::cargado()->chkRecordar->isChecked());
    // Nothing left over means that both dialogs did appear, the error and the assistant.
    EXPECT_EQ(responder.unanswered(), 0);
    EXPECT_FALSE(QFileInfo::exists(noise + QStringLiteral("-uso")))
        << "the failed open leaves no presence file";
}

// The login on a file that is no database: refused, then the assistant; the file is left as it was and
// nothing its open made stays beside it.
class WiredNotADatabase : public Wired, public testing::WithParamInterface<QByteArray> {};

TEST_P(WiredNotADatabase, TheLoginLeavesNothingBesideIt) {
    const QString file = path(QStringLiteral("otra.dat"));
    writeFile(QStringLiteral("otra.dat"), GetParam());
    writeSettings("[CONEXION]\nCAD=" + file.toUtf8() + "\n[ACCESO]\nEspera=0\n");
    Parametros::CargarParametrosIni();
    // Collected inside the callback, because files left by the failed open could still vanish
    // later and escape the check at the end.
    QStringList besideWhileAsked;
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    responder.answer([&](QDialog& dialog) {
        for (const char* beside : {"-wal", "-shm", "-journal", "-uso"}) {
            if (QFileInfo::exists(file + QLatin1String(beside))) {
                besideWhileAsked << QLatin1String(beside);
            }
        }
        auto& assistant = static_cast<AsistenteConexion&>(dialog);
        walk(assistant, false, database());
        // Without a restart no second login opens, so what is found beside the file comes from the
        // first attempt alone.
        assistant.chkReiniciar->setChecked(false);
        assistant.BotAceptar->click();
    });
    start();
    QCoreApplication::processEvents();

    EXPECT_EQ(responder.unanswered(), 0);
    EXPECT_EQ(besideWhileAsked, QStringList()) << "while the assistant is open";
    // Looked for again once the assistant has closed, as it may have touched the old path in the
    // meantime.
    for (const char* beside : {"-wal", "-shm", "-journal", "-uso"}) {
        EXPECT_FALSE(QFileInfo::exists(file + QLatin1String(beside))) << beside;
    }
    QFile other(file);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Files, WiredNotADatabase, testing::ValuesIn(kNotDatabases));

TEST_F(Wired, TheDispatcherRefusesItWhileAnotherWindowIsOpen) {
    Session session;
    QWidget other;
    // Any visible window apart from the assistant is enough for the refusal, so a bare widget will
    // do.
    other.show();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    (*funcionalidadRegistrada(QStringLiteral("CON_ASI")))(session);
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Por favor, cierre todos los formularios antes de iniciar el asistente de conexión."));

    // Hiding the window is enough; it need not be destroyed for the second call to go through.
    other.hide();
    QString shown;
    responder.answer([&](QDialog& dialog) {
        shown = dialog.windowTitle();
        // Cancelling before the end asks for confirmation, and that question opens inside this
        // click. It takes the BotSi answer prepared below while this callback is still running.
        dialog.findChild<QPushButton*>(QStringLiteral("BotCancelar"))->click();
    });
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    (*funcionalidadRegistrada(QStringLiteral("CON_ASI")))(session);
    EXPECT_EQ(shown, QStringLiteral("Asistente de conexión a la base de datos"));
}

} // namespace
