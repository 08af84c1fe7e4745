// The desktop's session manager at work on the program: a save of the desktop's session, a log-out the user
// may cancel, the manager's Die and the manager going away, each met with the program's windows as a user
// leaves them. A small session manager speaks XSMP to the program on a virtual X screen under a window
// manager (tests/support/under_window_manager.sh); elsewhere these cases are skipped.
#include "program_run.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

namespace {

using dovra::apptest::FirstRun;
using dovra::apptest::kPatienceMs;
using dovra::apptest::shownWindows;

// What the program answered the manager (the program is its only client).
QString answered(const char* answer) {
    return QStringLiteral("client 1 ") + QString::fromLatin1(answer);
}

// The processor time a process has used so far, in clock ticks.
long processorTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // After the command's name in parentheses: the state, then the 14th and 15th fields of the line.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLong() + fields[12].toLong() : -1;
}

class DesktopSession : public FirstRun {
public:
    void SetUp() override {
        if (qEnvironmentVariable("DOVRA_TEST_PLATFORM") != QLatin1String("xcb") ||
            !qEnvironmentVariableIsSet("DISPLAY")) {
            GTEST_SKIP() << "a desktop's session manager needs an X screen: these cases run under a window "
                            "manager (the test app.DesktopSessionOnADesktop)";
        }
        ASSERT_NO_FATAL_FAILURE(FirstRun::SetUp());
        manager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        manager_.start(QStringLiteral(TEST_SESSION_MANAGER), {});
        ASSERT_TRUE(manager_.waitForStarted());
        ASSERT_TRUE(manager_.waitForReadyRead(kPatienceMs) && manager_.canReadLine());
        address_ = QString::fromUtf8(manager_.readLine()).trimmed().section(QLatin1Char('='), 1);
        ASSERT_FALSE(address_.isEmpty());
    }

    void TearDown() override {
        FirstRun::TearDown();
        manager_.kill();
        manager_.waitForFinished();
    }

    QProcessEnvironment environment() const override {
        QProcessEnvironment environment = FirstRun::environment();
        environment.insert(QStringLiteral("SESSION_MANAGER"), address_);
        environment.insert(QStringLiteral("ICEAUTHORITY"), file(QStringLiteral("iceauthority")));
        return environment;
    }

    // Started on the sample database and logged in as the administrator, the program a client of the
    // manager.
    void startLoggedIn() {
        ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("admin"), QStringLiteral("admin")));
        ASSERT_TRUE(heard(answered("registered"))) << said();
    }

    // A new customer's card over the customers' list, with a name typed in.
    void openAChangedCard() {
        send(QStringLiteral("press Principal imgModulo(1)"));
        send(QStringLiteral("trigger Principal FIC_CLI"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown Clientes"))) << seen();
        send(QStringLiteral("click Clientes botNuevo"));
        ASSERT_TRUE(waitFor(QStringLiteral("shown FichaCliente"))) << seen();
        send(QStringLiteral("set FichaCliente txtNombre Cliente sin grabar"));
        // Changed before the manager's next request, which comes by a road of its own.
        ASSERT_TRUE(settled());
    }

    // The two processes' lines are read apart: what is written to one goes out at once, not when it is
    // next read.
    void tell(const char* command) {
        manager_.write(QByteArray(command) + '\n');
        manager_.waitForBytesWritten(kPatienceMs);
    }
    bool heard(const QString& line) {
        process_.waitForBytesWritten(kPatienceMs);
        return dovra::apptest::readUntil(manager_, heard_, line);
    }
    std::string said() const { return heard_.join(QStringLiteral(" / ")).toStdString(); }

    QString connected() const {
        return dovra::apptest::firstValue(
                   file(QStringLiteral("Calidad.dat")),
                   QStringLiteral("SELECT USUBCON FROM ACCUSU WHERE USU1COD = 'admin'"))
            .toString();
    }

    // The user's log-out, which the program asked to keep his work: the manager cancels it.
    void expectTheLogOutCancelled() {
        EXPECT_TRUE(heard(answered("InteractDone cancel=1"))) << said();
        EXPECT_TRUE(heard(QStringLiteral("sent ShutdownCancelled"))) << said();
        EXPECT_FALSE(heard_.contains(QStringLiteral("sent Die"))) << said();
    }

    // The manager's Die: the session ends as at the program's own exit, which asks nothing, shows no
    // notice of the close box and leaves nobody marked connected.
    void expectTheEndOfTheSession() {
        ASSERT_TRUE(process_.waitForFinished(kPatienceMs)) << seen() << "\n" << said();
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit) << seen();
        EXPECT_EQ(process_.exitCode(), 0) << seen();
        EXPECT_FALSE(sawLine(QStringLiteral("shown AvisoConfig"))) << seen();
        EXPECT_FALSE(sawLine(QStringLiteral("shown Error"))) << seen();
        EXPECT_EQ(connected(), QStringLiteral("F"));
    }

    QProcess manager_;
    QStringList heard_;

private:
    QString address_;
};

// Saves of the desktop's session with a changed card open: without interaction nothing asks; with it the
// card asks, and neither "No" nor "Cancelar" closes anything. None ends anything, and the card asks again
// at the log-off.
TEST_F(DesktopSession, ASaveOfTheDesktopSessionEndsNothing) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_NO_FATAL_FAILURE(openAChangedCard());
    const QStringList open = shownWindows(seen_);

    // Qt reports the user's Cancelar at a save as a save that failed, which ends nothing either.
    struct Save {
        const char* command;
        QStringList answers;
        const char* done;
    };
    const Save saves[] = {
        {"checkpoint both none", {}, "SaveYourselfDone success=1"},
        {"checkpoint both any", {QStringLiteral("BotNo")}, "SaveYourselfDone success=1"},
        {"checkpoint both any", {QStringLiteral("BotCancelar")}, "SaveYourselfDone success=0"}};
    for (const Save& save : saves) {
        SCOPED_TRACE(save.command);
        const qsizetype from = seen_.size();
        tell(save.command);
        for (const QString& answer : save.answers) {
            ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << seen();
            send(QStringLiteral("click Pregunta ") + answer);
        }
        ASSERT_TRUE(heard(answered(save.done))) << said();
        ASSERT_TRUE(heard(QStringLiteral("sent SaveComplete"))) << said();
        ASSERT_TRUE(settled());
        EXPECT_EQ(seen_.mid(from).count(QStringLiteral("shown Pregunta")), save.answers.size()) << seen();
        EXPECT_EQ(shownWindows(seen_), open) << seen();
    }

    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << "the card's answer was kept: " << seen();
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    EXPECT_EQ(connected(), QStringLiteral("F"));
}

// A log-out with a changed card: "Cancelar" keeps the card and its change, and the desktop stays; "No" at
// the next log-out lets the manager end the program.
TEST_F(DesktopSession, ALogOutAsksTheChangedCard) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_NO_FATAL_FAILURE(openAChangedCard());
    tell("shutdown both any");
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << seen();
    send(QStringLiteral("click Pregunta BotCancelar"));
    expectTheLogOutCancelled();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shownWindows(seen_).contains(QStringLiteral("FichaCliente"))) << seen();
    EXPECT_EQ(connected(), QStringLiteral("T"));

    tell("shutdown both any");
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << "the change was kept: " << seen();
    send(QStringLiteral("click Pregunta BotNo"));
    EXPECT_TRUE(heard(QStringLiteral("sent Die"))) << said();
    expectTheEndOfTheSession();
}

// A log-out of save type Local brings no request to save data, and allows no question: the Die that
// follows ends the session, dropping the card's change.
TEST_F(DesktopSession, ALocalLogOutEndsWithoutAsking) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_NO_FATAL_FAILURE(openAChangedCard());
    tell("shutdown local none");
    EXPECT_TRUE(heard(QStringLiteral("sent Die"))) << said();
    expectTheEndOfTheSession();
}

// A log-out while the log-off's own question waits: the log-out is cancelled, and the question's answer
// still finishes the log-off.
TEST_F(DesktopSession, ALogOutWhileTheLogOffAsksLeavesTheLogOffToTheUser) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_NO_FATAL_FAILURE(openAChangedCard());
    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << seen();
    tell("shutdown both any");
    expectTheLogOutCancelled();
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Login")}) << seen();
    EXPECT_EQ(connected(), QStringLiteral("F"));
}

// The manager goes away: the program goes on without it, idle, and its sessions work as before.
TEST_F(DesktopSession, TheManagerGoingAwayEndsNothing) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_TRUE(settled());
    manager_.kill();
    ASSERT_TRUE(manager_.waitForFinished());
    ASSERT_TRUE(settled()) << "the program ended with its manager: " << seen();
    const long before = processorTicks(process_.processId());
    QTest::qWait(2000);
    const long used = processorTicks(process_.processId()) - before;
    EXPECT_LT(used, sysconf(_SC_CLK_TCK) / 4) << "ticks used in 2 s of idling";

    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    send(QStringLiteral("trigger Principal SAL_APL"));
    ASSERT_TRUE(process_.waitForFinished(kPatienceMs)) << seen();
    EXPECT_EQ(process_.exitCode(), 0) << seen();
}

// A modal window of the session (or a menu, whose loop runs as a modal window's), opened as a user opens it;
// `shown` is its name.
struct Dialog {
    const char* name;
    void (*open)(DesktopSession&);
    const char* shown;
};

void PrintTo(const Dialog& dialog, std::ostream* out) {
    *out << dialog.name;
}

void openCardQuestion(DesktopSession& test) {
    ASSERT_NO_FATAL_FAILURE(test.openAChangedCard());
    test.send(QStringLiteral("close FichaCliente"));
}

void openLogOffQuestion(DesktopSession& test) {
    ASSERT_NO_FATAL_FAILURE(test.openAChangedCard());
    test.send(QStringLiteral("trigger Principal SAL_CER"));
}

void openToolbarCustomisation(DesktopSession& test) {
    test.send(QStringLiteral("doubleclick Principal tbrAccesos(1)"));
}

void openPredefinedMessage(DesktopSession& test) {
    test.send(QStringLiteral("trigger Principal MEN_PRE"));
    ASSERT_TRUE(test.waitFor(QStringLiteral("shown MensajesPredefinidos"))) << test.seen();
    test.send(QStringLiteral("click MensajesPredefinidos botNuevo"));
    ASSERT_TRUE(test.waitFor(QStringLiteral("shown DetalleMensajePredefinido"))) << test.seen();
    test.send(QStringLiteral("set DetalleMensajePredefinido txtDescripcion Mensaje sin grabar"));
}

// The mailbox's folder menu, whose own loop runs until it closes.
void openFolderMenu(DesktopSession& test) {
    test.send(QStringLiteral("trigger Principal MEN_REC"));
    ASSERT_TRUE(test.waitFor(QStringLiteral("shown Mensajes"))) << test.seen();
    test.send(QStringLiteral("row Mensajes tvwCarpetas 0"));
    test.send(QStringLiteral("menu Mensajes tvwCarpetas"));
}

class DesktopWithADialogUp : public DesktopSession, public testing::WithParamInterface<Dialog> {};

// Each of the desktop's requests meets the dialog: a save ends nothing, a log-out is cancelled with the
// dialog still up, and the manager's Die ends the dialog as its Cancelar and then the session.
TEST_P(DesktopWithADialogUp, SaveLogOutAndDie) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_NO_FATAL_FAILURE(GetParam().open(*this));
    ASSERT_TRUE(settled());
    const QStringList open = shownWindows(seen_);
    ASSERT_EQ(open.last(), QString::fromLatin1(GetParam().shown)) << seen();

    tell("checkpoint both none");
    ASSERT_TRUE(heard(QStringLiteral("sent SaveComplete"))) << said();
    ASSERT_TRUE(settled()) << seen();
    EXPECT_EQ(shownWindows(seen_), open) << seen();

    tell("shutdown both any");
    expectTheLogOutCancelled();
    ASSERT_TRUE(settled()) << seen();
    EXPECT_EQ(shownWindows(seen_), open) << seen();

    tell("die");
    expectTheEndOfTheSession();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DesktopWithADialogUp,
    testing::Values(Dialog{"CardQuestion", &openCardQuestion, "Pregunta"},
                    Dialog{"LogOffQuestion", &openLogOffQuestion, "Pregunta"},
                    Dialog{"ToolbarCustomisation", &openToolbarCustomisation, "ConfigBarras"},
                    Dialog{"PredefinedMessage", &openPredefinedMessage, "DetalleMensajePredefinido"},
                    Dialog{"FolderMenu", &openFolderMenu, "mnuCarpetas"}),
    [](const testing::TestParamInfo<Dialog>& info) { return std::string(info.param.name); });

} // namespace
