// The roads back to the login window after the first start: the connection assistant opened by a login that
// has no main window behind it, a second start of the program, and a remembered login that is refused.
#include "program_run.h"

#include <dovra/build_config.h>
#include <zip/compress.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using dovra::apptest::FirstRun;
using dovra::apptest::kPatienceMs;

class ReturnToLogin;

// From the start to the connection assistant opened by a login window shown without a main window behind
// it. The assistant then chooses the sound sample database at "buena/Calidad.dat".
struct Road {
    const char* name;
    void (ReturnToLogin::*toAssistant)();
    bool remembered; // the user asked to be remembered before the road began
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

class ReturnToLogin : public FirstRun, public testing::WithParamInterface<Road> {
public:
    // Started on a sound database, logged in: the main window shows.
    void startLoggedIn(const QString& database) {
        writeSettings(QStringLiteral("[CONEXION]\nCAD=%1\n").arg(database));
        start();
        ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
        if (GetParam().remembered) {
            send(QStringLiteral("check Login chkRecordar 1"));
        }
        logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    }

    void logOffWithTheDatabaseMovedAway() {
        startLoggedIn(sampleDatabase(QStringLiteral("otra/Calidad.dat")));
        ASSERT_TRUE(QDir().rename(file(QStringLiteral("otra")), file(QStringLiteral("lejos"))));
        send(QStringLiteral("trigger Principal SAL_CER"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown Error"))) << "the connection error: " << seen();
        send(QStringLiteral("click Error BotAceptar"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown AsistenteConexion"))) << seen();
    }

    // The database replaced from the main window by a template made of another format: the login that
    // follows offers the conversion, which is declined.
    void replaceWithOlderTemplate(const char* templateName, const char* code) {
        const QString database = sampleDatabase(QStringLiteral("otra/Calidad.dat"));
        setLetter(file(QString::fromLatin1(templateName)), QStringLiteral("F"));
        startLoggedIn(database);
        send(QStringLiteral("trigger Principal ") + QString::fromLatin1(code));
        ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << seen();
        send(QStringLiteral("click Pregunta BotSi"));
        ASSERT_TRUE(waitFor(QStringLiteral("hidden Principal"))) << seen();
        declineTheConversion();
    }

    void loadOlderSampleData() { replaceWithOlderTemplate(dovra::build::kSampleTemplateName, "CON_PRU"); }
    void reinitialiseWithAnOlderTemplate() {
        replaceWithOlderTemplate(dovra::build::kEmptyTemplateName, "CON_INI");
    }

    // A backup of a database of another format put back from the main window.
    void restoreAnOlderBackup() {
        const QString archive = file(QStringLiteral("copias/Dovra20261216.zip"));
        ASSERT_TRUE(dovra::zip::compressFile(
                        sampleDatabase(QStringLiteral("copias/Dovra.dat"), QStringLiteral("F")), archive, {})
                        .ok());
        startLoggedIn(sampleDatabase(QStringLiteral("otra/Calidad.dat")));
        send(QStringLiteral("trigger Principal CON_COP"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown CopiasSeguridad"))) << seen();
        send(QStringLiteral("choose ") + archive);
        send(QStringLiteral("click CopiasSeguridad botRestaurar"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << seen();
        send(QStringLiteral("click Pregunta BotSi"));
        ASSERT_TRUE(waitFor(QStringLiteral("hidden Principal"))) << seen();
        declineTheConversion();
    }

    // The first start's assistant restarts the login on a database of another format.
    void restartOntoAnOlderFormat() {
        const QString older = sampleDatabase(QStringLiteral("vieja/Calidad.dat"), QStringLiteral("F"));
        start();
        ASSERT_TRUE(waitFor(QStringLiteral("shown AsistenteConexion"))) << seen();
        chooseExisting(older);
        assistantFinished();
        declineTheConversion();
    }

    void declineTheConversion() {
        ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << "the conversion question: " << seen();
        send(QStringLiteral("click Pregunta BotNo"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown AsistenteConexion"))) << seen();
    }
};

TEST_P(ReturnToLogin, TheAssistantsEndShowsTheLoginOnTheNewPath) {
    const QString good = sampleDatabase(QStringLiteral("buena/Calidad.dat"));
    (this->*GetParam().toAssistant)();
    if (HasFatalFailure()) {
        return;
    }
    chooseExisting(good);

    assistantFinished();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << "the program went on to the login: " << seen();
    EXPECT_TRUE(onlyTheNewLoginShown()) << seen();
    EXPECT_EQ(configuredPath(), good);
    if (GetParam().remembered) {
        // The log-off said so: the login that follows does not enter by itself.
        EXPECT_TRUE(setting("PAS").isEmpty()) << setting("PAS").toStdString();
    }
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    EXPECT_FALSE(seen_.join(u' ').contains(QStringLiteral("missing"))) << seen();
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ReturnToLogin,
    testing::Values(
        Road{"logOffWithTheDatabaseMovedAway", &ReturnToLogin::logOffWithTheDatabaseMovedAway, false},
        Road{"logOffOfARememberedUserWithTheDatabaseMovedAway",
             &ReturnToLogin::logOffWithTheDatabaseMovedAway, true},
        Road{"sampleDataOfAnOlderFormat", &ReturnToLogin::loadOlderSampleData, false},
        Road{"emptyDatabaseOfAnOlderFormat", &ReturnToLogin::reinitialiseWithAnOlderTemplate, false},
        Road{"restoreOfAnOlderFormat", &ReturnToLogin::restoreAnOlderBackup, false},
        Road{"assistantRestartOntoAnOlderFormat", &ReturnToLogin::restartOntoAnOlderFormat, false}),
    [](const testing::TestParamInfo<Road>& info) { return info.param.name; });

// A second start of the program while the first one is at some point of its first start: the second ends at
// once and the first goes on to the main window.
struct Moment {
    const char* name;
    // Brings the first start to the moment.
    void (*reach)(FirstRun& run);
    // From the moment to the main window.
    void (*finish)(FirstRun& run);
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

class SecondStart : public FirstRun, public testing::WithParamInterface<Moment> {};

TEST_P(SecondStart, EndsAndLeavesTheFirstToFinish) {
    GetParam().reach(*this);
    if (HasFatalFailure()) {
        return;
    }
    const qsizetype before = seen_.size();
    EXPECT_EQ(startAgain(), 0);
    ASSERT_TRUE(settled()) << "the first start ended: " << seen();
    EXPECT_EQ(process_.state(), QProcess::Running);
    // The first start brings forward what stands in front; a window still in its load is left alone.
    for (const QString& line : seen_.mid(before)) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("shown ")) || line.startsWith(QStringLiteral("hidden ")))
            << line.toStdString() << " after the second start: " << seen();
    }
    GetParam().finish(*this);
    EXPECT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
}

void useSample(FirstRun& run) {
    run.writeSettings(
        QStringLiteral("[CONEXION]\nCAD=%1\n").arg(run.sampleDatabase(QStringLiteral("Calidad.dat"))));
}

void logInAsAdministrator(FirstRun& run) {
    run.logIn(QStringLiteral("admin"), QStringLiteral("admin"));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SecondStart,
    testing::Values(Moment{"theAssistantOfTheFirstStart",
                           [](FirstRun& run) {
                               run.start();
                               ASSERT_TRUE(run.waitFor(QStringLiteral("shown AsistenteConexion")))
                                   << run.seen();
                           },
                           [](FirstRun& run) {
                               run.send(QStringLiteral("click AsistenteConexion BotSiguiente"));
                               run.send(QStringLiteral("check AsistenteConexion OptNueva 1"));
                               run.send(QStringLiteral("click AsistenteConexion BotSiguiente"));
                               run.send(QStringLiteral("check AsistenteConexion chkPrueba 1"));
                               run.send(QStringLiteral("click AsistenteConexion BotSiguiente"));
                               run.send(QStringLiteral("click AsistenteConexion BotAceptar"));
                               run.assistantFinished();
                               ASSERT_TRUE(run.waitFor(QStringLiteral("shown Login"))) << run.seen();
                               EXPECT_TRUE(run.onlyTheNewLoginShown()) << run.seen();
                               logInAsAdministrator(run);
                           }},
                    // The login's load tells that the first code typed becomes the administrator.
                    Moment{"theFirstUserNoticeInTheLoginsLoad",
                           [](FirstRun& run) {
                               const QString empty = run.file(QStringLiteral("Vacia.dat"));
                               ASSERT_TRUE(QFile::copy(
                                   run.file(QString::fromLatin1(dovra::build::kEmptyTemplateName)), empty));
                               run.writeSettings(QStringLiteral("[CONEXION]\nCAD=%1\n").arg(empty));
                               run.start();
                               ASSERT_TRUE(run.waitFor(QStringLiteral("shown Informacion"))) << run.seen();
                           },
                           [](FirstRun& run) {
                               run.send(QStringLiteral("click Informacion BotAceptar"));
                               ASSERT_TRUE(run.waitFor(QStringLiteral("shown Login"))) << run.seen();
                               logInAsAdministrator(run);
                           }},
                    Moment{"theLogin",
                           [](FirstRun& run) {
                               useSample(run);
                               run.start();
                               ASSERT_TRUE(run.waitFor(QStringLiteral("shown Login"))) << run.seen();
                               ASSERT_TRUE(run.settled());
                           },
                           &logInAsAdministrator}),
    [](const testing::TestParamInfo<Moment>& info) { return info.param.name; });

// A remembered login the login refuses is taken out of the settings file at once, so the next start does
// not refuse it again; the user's code stays for the password he types.
TEST_F(FirstRun, ARefusedRememberedLoginIsNotRefusedAgainAtTheNextStart) {
    const QString database = sampleDatabase(QStringLiteral("Calidad.dat"));
    // A token of the right form that the database does not know, as if it had been made on another computer.
    writeSettings(
        QStringLiteral("[CONEXION]\nCAD=%1\n[ACCESO]\nEspera=0\n[USUARIO]\nCOD=admin\nPAS=%2\nSER=%3\n")
            .arg(database, QString(64, QLatin1Char('7')), QStringLiteral("otro-ordenador")));
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Error"))) << "the refusal: " << seen();
    EXPECT_TRUE(setting("PAS").isEmpty()) << setting("PAS").toStdString();
    EXPECT_TRUE(setting("SER").isEmpty());
    EXPECT_EQ(setting("COD"), QStringLiteral("admin"));
    send(QStringLiteral("click Error BotAceptar"));
    send(QStringLiteral("click Login BotCancelar"));
    ASSERT_TRUE(process_.waitForFinished(kPatienceMs)) << seen();

    seen_.clear();
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    // Only the password: the user's code is still in its box.
    send(QStringLiteral("set Login TxtContra admin"));
    send(QStringLiteral("click Login botAceptar"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    EXPECT_FALSE(sawLine(QStringLiteral("shown Error"))) << seen();
}

// The assistant's return to the login run from a loop inside the login's load, here a message the assistant
// shows (the desktop's log-out reaches the same unload while the first start's assistant is open): the
// loading login goes from view at once and is deleted only once its load has returned.
TEST_F(FirstRun, AReturnToTheLoginInsideTheLoginsLoadLeavesThatLoadToFinish) {
    const QString good = sampleDatabase(QStringLiteral("buena/Calidad.dat"));
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown AsistenteConexion"))) << seen();
    send(QStringLiteral("click AsistenteConexion BotSiguiente"));
    send(QStringLiteral("check AsistenteConexion OptExistente 1"));
    send(QStringLiteral("click AsistenteConexion BotSiguiente"));
    send(QStringLiteral("set AsistenteConexion TxtRutaBD ") + good);
    send(QStringLiteral("click AsistenteConexion botProbar"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Informacion"))) << seen();
    // Behind the test's message: the path is taken and the assistant ends, which returns to the login.
    send(QStringLiteral("click AsistenteConexion BotSiguiente"));
    send(QStringLiteral("click AsistenteConexion BotAceptar"));

    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    EXPECT_EQ(configuredPath(), good);
    ASSERT_TRUE(settled()) << "the program ended: " << seen();
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    EXPECT_FALSE(sawLine(QStringLiteral("missing AsistenteConexion BotAceptar"))) << seen();
}

} // namespace
