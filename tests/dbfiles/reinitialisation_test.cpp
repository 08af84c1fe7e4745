// Re-initialising the database and loading the sample data, from a logged-in session.
#include "dbfiles_fixture.h"
#include "staging_steps.h"
#include <db/presence.h>
#include <dbfiles/reinitialisation.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/parametros.h>
#include <support/small_disk.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cerrno>
#include <cstring>

using namespace dovra;

namespace {

const QString kQuestion =
    QStringLiteral("Si continua este proceso se perderán todos los datos almacenados en la "
                   "base de datos. Es recomendable realizar una copia de seguridad antes de "
                   "continuar. ¿Desea continuar?");

class Reinitialisation : public test::DbFilesTest {
protected:
    Reinitialisation() {
        // A remembered login that would enter by itself at once.
        writeSettings("[CONEXION]\nCAD=" + database().toUtf8() + "\n[ACCESO]\nEspera=0\n");
        Parametros::CargarParametrosIni();
        logIn();
        EXPECT_EQ(rememberedCode(), QStringLiteral("admin"));
    }

    // The administrator logs in through the login window, which is loaded when it is not.
    static void logIn() {
        Login& login = Login::cargar();
        login.TxtUsuario->setText(QStringLiteral("admin"));
        login.TxtContra->setText(QStringLiteral("admin"));
        login.chkRecordar->setChecked(true);
        login.botAceptar->click();
        EXPECT_EQ(login.session().strUsuario, QStringLiteral("admin"));
    }

    static bool loggedIn() {
        return Login::cargado() && Login::cargado()->session().strUsuario == QLatin1String("admin");
    }

    static QString rememberedCode() {
        return Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("COD"));
    }

    void markDatabase() {
        ASSERT_TRUE(connect()->execute(QStringLiteral("UPDATE ACCPAR SET PARCNOM = 'marcada'")).ok());
    }
    bool marked() { return value(QStringLiteral("SELECT PARCNOM FROM ACCPAR")).toString() == "marcada"; }

    // Answers the question with the given button and lets the program go on once every window has closed.
    void run(void (*method)(), const QString& answer) {
        responder.answer(ScriptedResponder::click(answer));
        method();
        QCoreApplication::processEvents();
    }
};

TEST_F(Reinitialisation, TheEmptyTemplateTakesThePlaceOfTheDatabase) {
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    // The empty database has no user: the new login window says so as it loads.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    IniciarBD();
    QCoreApplication::processEvents();

    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().first().text(QStringLiteral("LabMensaje")), kQuestion);
    EXPECT_EQ(users(), 0);
    Login* login = Login::cargado();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(login->booTablaVacia);
    EXPECT_FALSE(login->chkRecordar->isChecked());
    EXPECT_TRUE(rememberedCode().isEmpty()) << "the remembered login ends";
    EXPECT_EQ(responder.unanswered(), 0);
}

TEST_F(Reinitialisation, TheSampleDataComesWithTheAccountToLogInWith) {
    ASSERT_TRUE(connect()->execute(QStringLiteral("DELETE FROM ACCUSU WHERE USU1COD <> 'admin'")).ok());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    CargarPrueba();
    QCoreApplication::processEvents();

    EXPECT_GT(users(), 1);
    EXPECT_EQ(responder.last().caption, QStringLiteral("Información"));
    EXPECT_EQ(responder.last().text(QStringLiteral("labTitulo")), QStringLiteral("DovraPrueba"));
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Se han cargado los datos de prueba correctamente. \r\rPara poder acceder al sistema, "
                       "utilice el siguiente usuario y contraseña:\r\r       Usuario: admin\r\r       "
                       "Contraseña: admin"));
    Login* login = Login::cargado();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->chkRecordar->isChecked());
    EXPECT_TRUE(login->TxtUsuario->isEnabled());
    EXPECT_TRUE(login->TxtUsuario->text().isEmpty());
    EXPECT_FALSE(login->Timer1->isActive()) << "the remembered login does not enter by itself";
    EXPECT_TRUE(rememberedCode().isEmpty()) << "the remembered login ends";

    login->TxtUsuario->setText(QStringLiteral("admin"));
    login->TxtContra->setText(QStringLiteral("admin"));
    login->botAceptar->click();
    EXPECT_EQ(login->session().strUsuario, QStringLiteral("admin")) << "the account the notice names";
}

class NoChange : public Reinitialisation, public testing::WithParamInterface<const char*> {};

TEST_P(NoChange, AnswersOtherThanYesLeaveTheSessionAndTheDatabase) {
    markDatabase();
    const QPointer<Login> session = Login::cargado();
    run(&IniciarBD, QString::fromLatin1(GetParam()));
    EXPECT_TRUE(marked());
    EXPECT_EQ(Login::cargado(), session.data());
    EXPECT_EQ(responder.shown().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, NoChange, testing::Values("BotNo", "BotCancelar"));

TEST_F(Reinitialisation, AWindowThatRefusesToCloseKeepsTheUserLoggedIn) {
    markDatabase();
    loginHandOver().unloadForLogOff = [] { return false; };
    const QPointer<Login> session = Login::cargado();
    run(&CargarPrueba, QStringLiteral("BotSi"));
    EXPECT_TRUE(marked());
    ASSERT_TRUE(session);
    EXPECT_EQ(Login::cargado(), session.data());
    EXPECT_EQ(session->session().strUsuario, QStringLiteral("admin"));
    EXPECT_EQ(responder.shown().size(), 1) << "no message after the question";
    EXPECT_EQ(folderEntries().filter(QStringLiteral("sustitucion")), QStringList());
}

TEST_F(Reinitialisation, AnotherWorkstationOnTheDatabaseStopsItBeforeTheLogOff) {
    markDatabase();
    const QPointer<Login> session = Login::cargado();
    const auto other = holdDatabase(QStringLiteral("puesto"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    IniciarBD();
    QCoreApplication::processEvents();
    test::release(*other);

    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Se ha producido un error al iniciar la base de datos. Compruebe que no hay ningún "
                       "usuario conectado a la base de datos."));
    EXPECT_TRUE(marked());
    ASSERT_TRUE(session);
    EXPECT_EQ(Login::cargado(), session.data()) << "the administrator stays logged in";
    EXPECT_EQ(session->session().strUsuario, QStringLiteral("admin"));
    EXPECT_TRUE(session->session().cnnConexion.isOpen());
    EXPECT_EQ(responder.shown().size(), 2);
}

TEST_F(Reinitialisation, AMissingTemplateIsReportedBeforeAnyoneIsLoggedOff) {
    markDatabase();
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("Prueba.dat"))));
    const QPointer<Login> session = Login::cargado();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    CargarPrueba();
    QCoreApplication::processEvents();
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Se ha producido un error al cargar los datos de prueba. Compruebe que no hay ningún "
                       "usuario conectado a la base de datos."));
    EXPECT_EQ(Login::cargado(), session.data());
    EXPECT_TRUE(marked());
}

// Loading the sample data, then re-initialising, on a disk that fills at any step, by its bytes or by its
// entries for files and folders: the message leads with the want of room on the database's disk, and the
// database is as it was.
TEST_F(Reinitialisation, OnAFullDiskLeadsWithTheWantOfRoom) {
    const QString noRoom = QStringLiteral("No queda espacio en el disco que guarda el fichero (%1).")
                               .arg(QDir::toNativeSeparators(database()));
    const QList<std::pair<const char*, void (*)(int)>> disks{
        {"bytes", &test::fillDiskAtStagingStep}, {"entradas", &test::exhaustEntriesAtStagingStep}};
    for (void (*method)() : {&CargarPrueba, &IniciarBD}) {
        for (const auto& [disk, fill] : disks) {
            markDatabase();
            int full = 0;
            // Every step of the folder's making and the template's copy, then ever fewer of the engine's.
            for (int step = 1; step < 400; step = step < 8 ? step + 1 : step * 2) {
                if (!loggedIn()) {
                    logIn();
                }
                responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
                responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
                fill(step);
                method();
                QCoreApplication::processEvents();
                fill(0);
                if (!marked()) {
                    break; // the disk filled after the last step: the database was replaced
                }
                ++full;
                EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), noRoom)
                    << disk << " step " << step << ": "
                    << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
                EXPECT_EQ(folderEntries().filter(QStringLiteral(".sustitucion-")), QStringList())
                    << disk << " step " << step;
            }
            EXPECT_GE(full, 2) << disk;
            if (users() == 0) {
                // The sample data back, with the account to log in with.
                responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
                responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
                CargarPrueba();
                QCoreApplication::processEvents();
            }
        }
    }
}

// The same when the disk fills once the user is logged off, before the new database is in place: another
// program takes the last entries for files, and the database's presence file, gone meanwhile, cannot be made
// again. The message still leads with the want of room, and the database is as it was.
TEST_F(Reinitialisation, ADiskThatFillsAfterTheLogOffStillLeadsWithTheWantOfRoom) {
    const QString small = path(QStringLiteral("disco"));
    const test::SmallDisk disk(small, "size=16m,nr_inodes=64");
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk can be mounted here: " << std::strerror(errno);
    }
    const QString file = small + QStringLiteral("/DovraPrueba.dat");
    ASSERT_TRUE(QFile::copy(database(), file));
    Parametros::strRutaBD = file;
    const QString noRoom = QStringLiteral("No queda espacio en el disco que guarda el fichero (%1).")
                               .arg(QDir::toNativeSeparators(file));
    int fillers = 0;
    loginHandOver().unloadForLogOff = [&] {
        Login::descargar();
        QFile::remove(presence::presenceFile(file));
        while (QFile(small + QStringLiteral("/relleno-%1").arg(++fillers)).open(QIODevice::WriteOnly)) {
        }
        return true;
    };
    for (void (*method)() : {&CargarPrueba, &IniciarBD}) {
        if (!loggedIn()) {
            logIn();
        }
        ASSERT_TRUE(connect(file)->execute(QStringLiteral("UPDATE ACCPAR SET PARCNOM = 'marcada'")).ok());
        responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        method();
        QCoreApplication::processEvents();
        for (; fillers > 0; --fillers) {
            QFile::remove(small + QStringLiteral("/relleno-%1").arg(fillers));
        }

        EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), noRoom)
            << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT PARCNOM FROM ACCPAR"), file).toString(),
                  QStringLiteral("marcada"));
    }
}

// A database that now lies on a share whose computers do not see each other's locks (an sshfs mount, reached
// through a link): re-initialising it and loading the sample data are refused in the share's own words before
// anything is written there, before the user is asked to give up the data, and the session goes on.
TEST_F(Reinitialisation, OnALocklessShareIsRefusedBeforeAnythingIsWritten) {
    if (!test::FuseShare::available()) {
        GTEST_SKIP() << "this machine offers no FUSE";
    }
    test::LocklessShareCopy share(database());
    ASSERT_TRUE(share.ready()) << "the share could not be mounted";
    Parametros::strRutaBD = share.database();
    const std::string before = share.snapshot();
    for (void (*method)() : {&IniciarBD, &CargarPrueba}) {
        const qsizetype shown = responder.shown().size();
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        method();
        QCoreApplication::processEvents();
        EXPECT_EQ(responder.shown().size(), shown + 1) << "the refusal alone, no question first";
        EXPECT_TRUE(test::toldTheSshfsRefusal(responder));
        EXPECT_EQ(share.snapshot(), before);
        ASSERT_NE(Login::cargado(), nullptr);
        EXPECT_EQ(Login::cargado()->session().strUsuario, QStringLiteral("admin")) << "still logged in";
    }
}

} // namespace
