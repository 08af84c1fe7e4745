// The desktop's session manager at work on the program: a save of the desktop's session, a log-out the user
// may cancel, the manager's Die and the manager going away, each met with the program's windows as a user
// leaves them. A small session manager speaks XSMP to the program on a virtual X screen under a window
// manager (tests/support/under_window_manager.sh); elsewhere these cases are skipped.
#include "program_run.h"

#include <QStringList>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>
#include <utility>

namespace {

using dovra::apptest::FirstRun;
using dovra::apptest::kPatienceMs;
using dovra::apptest::shownWindows;

// What a client answered the manager: the test's program is its first client, a second program the second.
QString answered(const char* answer, int client = 1) {
    return QStringLiteral("client %1 ").arg(client) + QString::fromLatin1(answer);
}

// The environment of a client of the manager at address, whose ICE authority file is authority.
QProcessEnvironment clientOf(QProcessEnvironment environment, const QString& address,
                             const QString& authority) {
    environment.insert(QStringLiteral("SESSION_MANAGER"), address);
    environment.insert(QStringLiteral("ICEAUTHORITY"), authority);
    return environment;
}

// A new customer's card over the customers' list, with a name typed in.
void openAChangedCard(FirstRun& program) {
    program.send(QStringLiteral("press Principal imgModulo(1)"));
    program.send(QStringLiteral("trigger Principal FIC_CLI"));
    ASSERT_TRUE(program.shows(QStringLiteral("Clientes")));
    program.send(QStringLiteral("click Clientes botNuevo"));
    ASSERT_TRUE(program.shows(QStringLiteral("FichaCliente")));
    program.send(QStringLiteral("set FichaCliente txtNombre Cliente sin grabar"));
    // Changed before the manager's next request, which comes by a road of its own.
    ASSERT_TRUE(program.settled());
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
        if (!onADesktop() || !qEnvironmentVariableIsSet("DISPLAY")) {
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
        return clientOf(FirstRun::environment(), address_, file(QStringLiteral("iceauthority")));
    }

    // Started on the sample database and logged in as the administrator, the program a client of the
    // manager.
    void startLoggedIn() {
        ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("admin"), QStringLiteral("admin")));
        ASSERT_TRUE(heard(answered("registered"))) << said();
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
    // The manager's next line that starts with start; none when the manager ends or goes quiet first.
    QString heardNext(const QString& start) {
        process_.waitForBytesWritten(kPatienceMs);
        const auto starts = [&start](const QString& line) { return line.startsWith(start); };
        return dovra::apptest::readUntil(manager_, heard_, starts) ? heard_.last() : QString();
    }
    std::string said() const { return heard_.join(QStringLiteral(" / ")).toStdString(); }

    QVariant administrator(const char* column) const {
        return dovra::apptest::firstValue(
            file(QStringLiteral("Calidad.dat")),
            QStringLiteral("SELECT %1 FROM ACCUSU WHERE USU1COD = 'admin'").arg(QLatin1String(column)));
    }
    QString connected() const { return administrator("USUBCON").toString(); }

    // The view of the main window's list (0 icons, 1 tiles, 2 a list) chosen, other than the one saved.
    int chooseAnotherView() {
        const int other = administrator("USUNVIS").toInt() == 2 ? 0 : 2;
        send(QStringLiteral("trigger Principal ") + QLatin1String(other == 2 ? "VIS_LIS" : "VIS_ICO"));
        return other;
    }

    // The user's log-out, which the program asked to keep his work: the manager cancels it.
    void expectTheLogOutCancelled() {
        ASSERT_TRUE(heard(answered("InteractDone cancel=1"))) << said();
        ASSERT_TRUE(heard(QStringLiteral("sent ShutdownCancelled"))) << said();
        // The manager cancels at the user's answer; the program's save ends after it, and before the
        // manager's next request.
        ASSERT_TRUE(heard(answered("SaveYourselfDone success=0"))) << said();
        EXPECT_FALSE(heard_.contains(QStringLiteral("sent Die"))) << said();
    }

    // The manager's Die: the session ends as at the program's own exit, which asks nothing, shows no
    // notice of the close box and leaves nobody marked connected.
    // `messages`: how many messages were shown before it, none of which comes back.
    void expectTheEndOfTheSession(qsizetype messages = 0) {
        ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded(messages));
        EXPECT_EQ(connected(), QStringLiteral("F"));
    }

    void expectTheProgramEnded(qsizetype messages) {
        ASSERT_TRUE(process_.waitForFinished(kPatienceMs)) << seen() << "\n" << said();
        // Every line the program wrote to its end is read.
        dovra::apptest::readUntil(process_, seen_, [](const QString&) { return false; });
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit) << seen();
        EXPECT_EQ(process_.exitCode(), 0) << seen();
        EXPECT_FALSE(sawLine(QStringLiteral("shown AvisoConfig"))) << seen();
        EXPECT_EQ(seen_.count(QStringLiteral("shown Error")), messages) << seen();
    }

    // The user's toolbar buttons on the third toolbar, which holds none of the user's, and a layout of his
    // own saved (a list view): logged in as the administrator, the toolbars' load says so before that layout
    // is applied, and the program waits at that message.
    void startToTheToolbarsMessage() {
        writeSettings(
            QStringLiteral("[CONEXION]\nCAD=%1\n").arg(sampleDatabase(QStringLiteral("Calidad.dat"))));
        {
            dovra::db::Connection connection;
            ASSERT_TRUE(
                connection.open(dovra::test::databaseOptions(file(QStringLiteral("Calidad.dat")))).ok());
            for (const char* change :
                 {"UPDATE ACCUYF SET UYFNTBR = 3 WHERE USU3COD = 'admin'", "UPDATE ACCTOI SET TOINTBR = 3",
                  "UPDATE ACCUSU SET USUNTOP = 1500, USUNLEF = 1500, USUNWID = 11385, "
                  "USUNHEI = 7560, USUNEST = 0, USUNVIS = 2 WHERE USU1COD = 'admin'"}) {
                ASSERT_TRUE(connection.execute(QString::fromLatin1(change)).ok()) << change;
            }
        }
        start();
        ASSERT_TRUE(shows(QStringLiteral("Login")));
        ASSERT_TRUE(heard(answered("registered"))) << said();
        logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(shows(QStringLiteral("Error")));
    }

    // The administrator's layout as the database holds it.
    QVariantList savedLayout() const {
        QVariantList layout;
        for (const char* column : {"USUNTOP", "USUNLEF", "USUNWID", "USUNHEI", "USUNEST", "USUNVIS"}) {
            layout << administrator(column);
        }
        return layout;
    }

    QProcess manager_;
    QStringList heard_;
    QString address_;
};

// A second program beside the test's own, in a folder of its own (its database and settings), a client of
// the same manager.
class OtherProgram final : public FirstRun {
public:
    explicit OtherProgram(QString address) : address_(std::move(address)) {}
    ~OtherProgram() override { TearDown(); }

    QProcessEnvironment environment() const override {
        return clientOf(FirstRun::environment(), address_, file(QStringLiteral("iceauthority")));
    }

private:
    void TestBody() override {}

    QString address_;
};

// Saves of the desktop's session with a changed card open: without interaction nothing asks; with it the
// card asks, and neither "No" nor "Cancelar" closes anything. None ends anything, and the card asks again
// at the log-off.
TEST_F(DesktopSession, ASaveOfTheDesktopSessionEndsNothing) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_NO_FATAL_FAILURE(openAChangedCard(*this));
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
            ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
            send(QStringLiteral("click Pregunta ") + answer);
        }
        ASSERT_TRUE(heard(answered(save.done))) << said();
        ASSERT_TRUE(heard(QStringLiteral("sent SaveComplete"))) << said();
        ASSERT_TRUE(settled());
        EXPECT_EQ(seen_.mid(from).count(QStringLiteral("shown Pregunta")), save.answers.size()) << seen();
        EXPECT_EQ(shownWindows(seen_), open) << seen();
    }

    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(shows(QStringLiteral("Pregunta"))) << "the card's answer was kept";
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    EXPECT_EQ(connected(), QStringLiteral("F"));
}

// A log-out with a changed card: "Cancelar" keeps the card and its change, and the desktop stays; "No" at
// the next log-out lets the manager end the program.
TEST_F(DesktopSession, ALogOutAsksTheChangedCard) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_NO_FATAL_FAILURE(openAChangedCard(*this));
    tell("shutdown both any");
    ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
    send(QStringLiteral("click Pregunta BotCancelar"));
    ASSERT_NO_FATAL_FAILURE(expectTheLogOutCancelled());
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shownWindows(seen_).contains(QStringLiteral("FichaCliente"))) << seen();
    EXPECT_EQ(connected(), QStringLiteral("T"));

    tell("shutdown both any");
    ASSERT_TRUE(shows(QStringLiteral("Pregunta"))) << "the change was kept";
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(heard(QStringLiteral("sent Die"))) << said();
    ASSERT_NO_FATAL_FAILURE(expectTheEndOfTheSession());
}

// A log-out of save type Local brings no request to save data, and allows no question: the Die that
// follows ends the session, dropping the card's change.
TEST_F(DesktopSession, ALocalLogOutEndsWithoutAsking) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_NO_FATAL_FAILURE(openAChangedCard(*this));
    tell("shutdown local none");
    ASSERT_TRUE(heard(QStringLiteral("sent Die"))) << said();
    ASSERT_NO_FATAL_FAILURE(expectTheEndOfTheSession());
}

// A log-out while the log-off's own question waits: the log-out is cancelled, and the question's answer
// still finishes the log-off.
TEST_F(DesktopSession, ALogOutWhileTheLogOffAsksLeavesTheLogOffToTheUser) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_NO_FATAL_FAILURE(openAChangedCard(*this));
    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
    tell("shutdown both any");
    ASSERT_NO_FATAL_FAILURE(expectTheLogOutCancelled());
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Login")}) << seen();
    EXPECT_EQ(connected(), QStringLiteral("F"));
}

// Each save of the desktop's session saves the layout, whatever the type of the save before it: a save of
// type Global brings Qt's request to save data only, one of type Local its request to save state only, and
// a log-out cancelled at the first request never the second.
TEST_F(DesktopSession, EverySaveSavesTheLayout) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    // The view of the main window's list, saved as 0 (icons), 1 (tiles) or 2 (a list).
    struct Save {
        const char* command;
        const char* view;
        int saved;
    };
    const Save saves[] = {{"checkpoint global none", "VIS_LIS", 2}, {"checkpoint local none", "VIS_MOS", 1},
                          {"checkpoint local none", "VIS_ICO", 0},  {"checkpoint global none", "VIS_LIS", 2},
                          {"checkpoint global none", "VIS_MOS", 1}, {"checkpoint both none", "VIS_ICO", 0},
                          {"checkpoint local none", "VIS_LIS", 2},  {"checkpoint both none", "VIS_MOS", 1}};
    for (const Save& save : saves) {
        SCOPED_TRACE(std::string(save.command) + ", " + save.view);
        send(QStringLiteral("trigger Principal ") + QString::fromLatin1(save.view));
        ASSERT_TRUE(settled());
        tell(save.command);
        ASSERT_TRUE(heard(QStringLiteral("sent SaveComplete"))) << said();
        EXPECT_EQ(administrator("USUNVIS").toInt(), save.saved);
    }

    ASSERT_NO_FATAL_FAILURE(openAChangedCard(*this));
    tell("shutdown both any");
    ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
    send(QStringLiteral("click Pregunta BotCancelar"));
    ASSERT_NO_FATAL_FAILURE(expectTheLogOutCancelled());
    send(QStringLiteral("trigger Principal VIS_LIS"));
    ASSERT_TRUE(settled());
    tell("checkpoint local none");
    ASSERT_TRUE(heard(QStringLiteral("sent SaveComplete"))) << said();
    EXPECT_EQ(administrator("USUNVIS").toInt(), 2) << "a local save after a cancelled log-out";
}

// The manager goes away: the program goes on without it, idle, and its sessions work as before.
TEST_F(DesktopSession, TheManagerGoingAwayEndsNothing) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_TRUE(settled());
    manager_.kill();
    ASSERT_TRUE(manager_.waitForFinished());
    ASSERT_TRUE(settled()) << "the program ended with its manager: " << seen();
    // A program spinning on the lost connection uses the processor in every stretch of idling; work left
    // over from before (a poll, a paint delayed by a busy machine) in one stretch at most.
    const long limit = sysconf(_SC_CLK_TCK) / 4;
    long least = limit;
    for (int stretch = 0; stretch < 3 && least >= limit; ++stretch) {
        const long before = processorTicks(process_.processId());
        QTest::qWait(2000);
        least = std::min(least, processorTicks(process_.processId()) - before);
    }
    EXPECT_LT(least, limit) << "ticks used in the idlest of three stretches of 2 s";

    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(shows(QStringLiteral("Login")));
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(shows(QStringLiteral("Principal")));
    send(QStringLiteral("trigger Principal SAL_APL"));
    ASSERT_TRUE(process_.waitForFinished(kPatienceMs)) << seen();
    EXPECT_EQ(process_.exitCode(), 0) << seen();
}

// A modal window of the session (or a menu, whose loop runs as a modal window's), opened as a user opens it;
// `shown` is its name. A modal window has something of its own to answer and holds a log-out up; a menu
// holds nothing up.
struct Dialog {
    const char* name;
    void (*open)(FirstRun&);
    const char* shown;
    bool holds = true;
};

void PrintTo(const Dialog& dialog, std::ostream* out) {
    *out << dialog.name;
}

void openCardQuestion(FirstRun& test) {
    ASSERT_NO_FATAL_FAILURE(openAChangedCard(test));
    test.send(QStringLiteral("close FichaCliente"));
}

void openLogOffQuestion(FirstRun& test) {
    ASSERT_NO_FATAL_FAILURE(openAChangedCard(test));
    test.send(QStringLiteral("trigger Principal SAL_CER"));
}

void openToolbarCustomisation(FirstRun& test) {
    test.send(QStringLiteral("doubleclick Principal tbrAccesos(1)"));
}

void openPredefinedMessage(FirstRun& test) {
    test.send(QStringLiteral("trigger Principal MEN_PRE"));
    ASSERT_TRUE(test.shows(QStringLiteral("MensajesPredefinidos")));
    test.send(QStringLiteral("click MensajesPredefinidos botNuevo"));
    ASSERT_TRUE(test.shows(QStringLiteral("DetalleMensajePredefinido")));
    test.send(QStringLiteral("set DetalleMensajePredefinido txtDescripcion Mensaje sin grabar"));
}

// The folder menu of the mailbox already open, whose own loop runs until it closes.
void openMenuOfTheMailbox(FirstRun& test) {
    test.send(QStringLiteral("row Mensajes tvwCarpetas 0"));
    test.send(QStringLiteral("menu Mensajes tvwCarpetas"));
}

// The mailbox's folder menu.
void openFolderMenu(FirstRun& test) {
    test.send(QStringLiteral("trigger Principal MEN_REC"));
    ASSERT_TRUE(test.shows(QStringLiteral("Mensajes")));
    openMenuOfTheMailbox(test);
}

class DesktopWithADialogUp : public DesktopSession, public testing::WithParamInterface<Dialog> {};

// Each of the desktop's requests meets the dialog: a save ends nothing and saves the layout all the same; a
// log-out is cancelled with a modal window still up, whereas a menu is dismissed and, with nothing changed,
// the log-out goes on; the manager's Die ends the dialog as its Cancelar and then the session.
TEST_P(DesktopWithADialogUp, SaveLogOutAndDie) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    const int view = chooseAnotherView();
    ASSERT_NO_FATAL_FAILURE(GetParam().open(*this));
    ASSERT_TRUE(settled());
    const QStringList open = shownWindows(seen_);
    ASSERT_EQ(open.last(), QString::fromLatin1(GetParam().shown)) << seen();

    tell("checkpoint both none");
    ASSERT_TRUE(heard(QStringLiteral("sent SaveComplete"))) << said();
    ASSERT_TRUE(settled()) << seen();
    EXPECT_EQ(shownWindows(seen_), open) << seen();
    EXPECT_EQ(administrator("USUNVIS").toInt(), view) << "the layout saved with the dialog up";

    tell("shutdown both any");
    if (!GetParam().holds) {
        ASSERT_TRUE(waitFor(QStringLiteral("hidden ") + QString::fromLatin1(GetParam().shown))) << seen();
        ASSERT_TRUE(heard(answered("InteractDone cancel=0"))) << said();
        ASSERT_TRUE(heard(QStringLiteral("sent Die"))) << said();
        ASSERT_NO_FATAL_FAILURE(expectTheEndOfTheSession());
        EXPECT_FALSE(waitFor(QStringLiteral("shown Pregunta"))) << "nothing to ask: " << seen();
        return;
    }
    ASSERT_NO_FATAL_FAILURE(expectTheLogOutCancelled());
    ASSERT_TRUE(settled()) << seen();
    EXPECT_EQ(shownWindows(seen_), open) << seen();

    tell("die");
    ASSERT_NO_FATAL_FAILURE(expectTheEndOfTheSession());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DesktopWithADialogUp,
    testing::Values(Dialog{"CardQuestion", &openCardQuestion, "Pregunta"},
                    Dialog{"LogOffQuestion", &openLogOffQuestion, "Pregunta"},
                    Dialog{"ToolbarCustomisation", &openToolbarCustomisation, "ConfigBarras"},
                    Dialog{"PredefinedMessage", &openPredefinedMessage, "DetalleMensajePredefinido"},
                    Dialog{"FolderMenu", &openFolderMenu, "mnuCarpetas", false}),
    [](const testing::TestParamInfo<Dialog>& info) { return std::string(info.param.name); });

// The folder menu up over a changed card holds no end up: the desktop's log-out dismisses it and the card
// asks, its "Cancelar" cancelling the log-out; a log-off from the program and its exit go on the same way.
TEST_F(DesktopSession, TheFolderMenuHoldsUpNoEnd) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    ASSERT_NO_FATAL_FAILURE(openAChangedCard(*this));
    ASSERT_NO_FATAL_FAILURE(openFolderMenu(*this));
    ASSERT_TRUE(settled());
    ASSERT_EQ(shownWindows(seen_).last(), QStringLiteral("mnuCarpetas")) << seen();

    tell("shutdown both any");
    ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
    EXPECT_FALSE(shownWindows(seen_).contains(QStringLiteral("mnuCarpetas"))) << seen();
    send(QStringLiteral("click Pregunta BotCancelar"));
    ASSERT_NO_FATAL_FAILURE(expectTheLogOutCancelled());
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shownWindows(seen_).contains(QStringLiteral("FichaCliente"))) << seen();
    EXPECT_EQ(connected(), QStringLiteral("T"));

    openMenuOfTheMailbox(*this);
    ASSERT_TRUE(settled());
    ASSERT_EQ(shownWindows(seen_).last(), QStringLiteral("mnuCarpetas")) << seen();
    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(shows(QStringLiteral("Pregunta"))) << "the log-off was held up";
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(shows(QStringLiteral("Login")));
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Login")}) << seen();
    EXPECT_EQ(connected(), QStringLiteral("F"));
    EXPECT_FALSE(sawLine(QStringLiteral("shown Error"))) << seen();

    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(shows(QStringLiteral("Principal")));
    ASSERT_NO_FATAL_FAILURE(openFolderMenu(*this));
    ASSERT_TRUE(settled());
    ASSERT_EQ(shownWindows(seen_).last(), QStringLiteral("mnuCarpetas")) << seen();
    send(QStringLiteral("trigger Principal SAL_APL"));
    ASSERT_TRUE(process_.waitForFinished(kPatienceMs)) << "the exit was held up: " << seen();
    EXPECT_EQ(process_.exitCode(), 0) << seen();
    EXPECT_FALSE(sawLine(QStringLiteral("shown Error"))) << seen();
    EXPECT_EQ(connected(), QStringLiteral("F"));
}

// A save while a message of the login's own steps waits, before the user's layout has been applied: the
// layout saved before is kept, not overwritten by the window's first one.
TEST_F(DesktopSession, ASaveBeforeTheLayoutIsAppliedKeepsTheSavedOne) {
    ASSERT_NO_FATAL_FAILURE(startToTheToolbarsMessage());

    tell("checkpoint both none");
    ASSERT_TRUE(heard(QStringLiteral("sent SaveComplete"))) << said();
    EXPECT_EQ(administrator("USUNVIS").toInt(), 2);

    send(QStringLiteral("click Error BotAceptar"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    ASSERT_TRUE(settled());
    tell("checkpoint both none");
    ASSERT_TRUE(heard(QStringLiteral("sent SaveComplete"))) << said();
    EXPECT_EQ(administrator("USUNVIS").toInt(), 2) << "the saved view, applied";
}

// A save while the lock's message of a load that another workstation's write held up waits, the write ended
// meanwhile: the layout could not be read, and the one saved before is kept. Once the load has read it,
// a save keeps it as read.
TEST_F(DesktopSession, ASaveBeforeALockedLayoutIsReadKeepsTheSavedOne) {
    dovra::db::Connection holder;
    std::unique_ptr<dovra::test::FuseShare> share;
    besideAnotherWorkstation(QStringLiteral("Calidad.dat"), false, holder, share);
    ASSERT_TRUE(holder.isOpen());
    ASSERT_TRUE(
        holder
            .execute(QStringLiteral("UPDATE ACCUSU SET USUNTOP = 1500, USUNLEF = 3000, USUNWID = 9000, "
                                    "USUNHEI = 6000, USUNEST = 0, USUNALI = 1, USUNVIS = 2 WHERE "
                                    "USU1COD = 'admin'"))
            .ok());
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    ASSERT_TRUE(heard(answered("registered"))) << said();
    ASSERT_NO_FATAL_FAILURE(logInUnderAWrite(holder, QStringLiteral("admin"), QStringLiteral("admin")));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Error"))) << seen();
    dovra::test::releaseWrite(holder);

    tell("checkpoint both none");
    ASSERT_TRUE(heard(QStringLiteral("sent SaveComplete"))) << said();
    for (const auto& [column, value] : {std::pair{"USUNLEF", 3000}, std::pair{"USUNWID", 9000},
                                        std::pair{"USUNALI", 1}, std::pair{"USUNVIS", 2}}) {
        EXPECT_EQ(administrator(column).toInt(), value) << column << " while the lock's message waits";
    }

    send(QStringLiteral("click Error BotAceptar"));
    ASSERT_TRUE(waitForControl(QStringLiteral("Principal"), QStringLiteral("SAL"))) << seen();
    tell("checkpoint both none");
    ASSERT_TRUE(heard(QStringLiteral("sent SaveComplete"))) << said();
    EXPECT_EQ(administrator("USUNALI").toInt(), 1) << "once read";
    EXPECT_EQ(administrator("USUNVIS").toInt(), 2) << "once read";
}

// The desktop's end while the toolbars' message of the first load waits: the manager's Die, a log-out that
// allows no question (its Die follows), and one that does, which is cancelled with the message up, then the
// Die. The message goes as its own Aceptar; the session ends without the main window showing, the message
// does not come back, and the layout saved is left as it was.
struct DesktopEnd {
    const char* name;
    const char* command;
    bool cancelled;
};

void PrintTo(const DesktopEnd& end, std::ostream* out) {
    *out << end.name;
}

class DesktopEndAtTheToolbarsMessage : public DesktopSession,
                                       public testing::WithParamInterface<DesktopEnd> {};

TEST_P(DesktopEndAtTheToolbarsMessage, EndsTheProgram) {
    ASSERT_NO_FATAL_FAILURE(startToTheToolbarsMessage());
    const QVariantList layout = savedLayout();
    tell(GetParam().command);
    if (GetParam().cancelled) {
        expectTheLogOutCancelled();
        ASSERT_TRUE(settled());
        EXPECT_EQ(shownWindows(seen_), QStringList{QStringLiteral("Error")}) << seen();
        tell("die");
    }
    expectTheEndOfTheSession(1);
    EXPECT_FALSE(sawLine(QStringLiteral("shown Principal"))) << seen();
    EXPECT_EQ(savedLayout(), layout);
}

INSTANTIATE_TEST_SUITE_P(Ends, DesktopEndAtTheToolbarsMessage,
                         testing::Values(DesktopEnd{"Die", "die", false},
                                         DesktopEnd{"LogOutWithoutQuestions", "shutdown both none", false},
                                         DesktopEnd{"LogOutWithQuestions", "shutdown both any", true}),
                         [](const testing::TestParamInfo<DesktopEnd>& info) {
                             return std::string(info.param.name);
                         });

// The manager's Die while a message of the login's own waits, before any session (the refusal of a wrong
// password): the program ends, and the message does not come back.
TEST_F(DesktopSession, TheDieWhileTheLoginsMessageWaitsEndsTheProgram) {
    writeSettings(QStringLiteral("[CONEXION]\nCAD=%1\n").arg(sampleDatabase(QStringLiteral("Calidad.dat"))));
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    logIn(QStringLiteral("admin"), QStringLiteral("otra"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Error"))) << seen();
    ASSERT_TRUE(heard(answered("registered"))) << said();
    tell("die");
    expectTheProgramEnded(1);
    EXPECT_FALSE(sawLine(QStringLiteral("shown Principal"))) << seen();
}

// The manager's Die while the first load waits for another workstation's write, before the load has told it:
// the program ends showing nothing new, neither the lock's message nor the main window. An ordinary write
// lets the load's reads in, so nothing waits: the Die, come first, still ends the program before the window
// shows.
class DieUnderAWrite : public DesktopSession, public testing::WithParamInterface<dovra::test::WriteKind> {};

TEST_P(DieUnderAWrite, WhileTheLoadWaitsForItShowsNothing) {
    dovra::db::Connection holder;
    std::unique_ptr<dovra::test::FuseShare> share;
    besideAnotherWorkstation(QStringLiteral("Calidad.dat"), false, holder, share);
    ASSERT_TRUE(holder.isOpen());
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    ASSERT_TRUE(heard(answered("registered"))) << said();
    // The Die reaches the program while it stands still as the login hides, the write held: the load then
    // waits for the write with the Die already come.
    send(QStringLiteral("pause hidden Login"));
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden Login"))) << seen();
    ASSERT_TRUE(dovra::test::holdWrite(holder, GetParam()).ok());
    tell("die");
    ASSERT_TRUE(heard(QStringLiteral("sent Die"))) << said();
    send(QStringLiteral("go"));
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded(0));
    EXPECT_FALSE(sawLine(QStringLiteral("shown Principal"))) << seen();
    EXPECT_FALSE(sawLine(QStringLiteral("shown Error"))) << seen();
    dovra::test::releaseWrite(holder);
}

INSTANTIATE_TEST_SUITE_P(Writes, DieUnderAWrite, testing::ValuesIn(dovra::test::kWriteKinds),
                         [](const testing::TestParamInfo<dovra::test::WriteKind>& info) {
                             return std::string(dovra::test::nameOf(info.param));
                         });

// The desktop's end before any session, the configured database missing: with the start's connection error
// up, with the connection assistant that follows it up, or with the assistant's own question up (its
// "Cancelar" pressed). The manager's Die, a log-out of save type Local and one that allows no question end
// the program asking nothing. A log-out that allows questions asks the assistant's own: "Sí" lets it go on
// (its Die asks nothing more), "No" cancels it; the question already up, or the connection error, which
// keeps nothing of the user's, asks nothing more. Whatever comes, the program shows nothing new but that
// question: neither the assistant after the error nor the login.
enum class StartWindow { ConnectionError, Assistant, AssistantsQuestion };

struct StartEnd {
    const char* name;
    StartWindow up;
    const char* command;
    const char* answer; // the user's answer to the question it asks, if it asks one
    bool cancelled;
};

void PrintTo(const StartEnd& end, std::ostream* out) {
    *out << end.name;
}

class DesktopEndAtTheStart : public DesktopSession, public testing::WithParamInterface<StartEnd> {};

TEST_P(DesktopEndAtTheStart, EndsTheProgramShowingNothingNew) {
    const StartEnd& end = GetParam();
    const QString missing = file(QStringLiteral("Dovra.dat"));
    writeSettings(QStringLiteral("[CONEXION]\nCAD=%1\n").arg(missing));
    start();
    ASSERT_TRUE(shows(QStringLiteral("Error")));
    ASSERT_TRUE(heard(answered("registered"))) << said();
    if (end.up != StartWindow::ConnectionError) {
        send(QStringLiteral("click Error BotAceptar"));
        ASSERT_TRUE(shows(QStringLiteral("AsistenteConexion")));
    }
    if (end.up == StartWindow::AssistantsQuestion) {
        send(QStringLiteral("click AsistenteConexion BotCancelar"));
        ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
    }
    ASSERT_TRUE(settled());
    const QStringList open = shownWindows(seen_);
    const qsizetype from = seen_.size();

    tell(end.command);
    if (end.answer) {
        ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
        send(QStringLiteral("click Pregunta ") + QString::fromLatin1(end.answer));
    }
    if (end.cancelled) {
        ASSERT_NO_FATAL_FAILURE(expectTheLogOutCancelled());
        ASSERT_TRUE(settled());
        EXPECT_EQ(shownWindows(seen_), open) << seen();
        tell("die");
    } else if (QByteArray(end.command) != "die") {
        ASSERT_TRUE(heard(QStringLiteral("sent Die"))) << said();
    }
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded(1));
    QStringList shownSince;
    for (const QString& line : seen_.mid(from)) {
        if (line.startsWith(QStringLiteral("shown "))) {
            shownSince << line.mid(6);
        }
    }
    EXPECT_EQ(shownSince.join(QLatin1Char(' ')).toStdString(), end.answer ? "Pregunta" : "") << seen();
    EXPECT_EQ(configuredPath(), missing);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, DesktopEndAtTheStart,
    testing::Values(
        StartEnd{"DieAtTheError", StartWindow::ConnectionError, "die", nullptr, false},
        StartEnd{"LocalLogOutAtTheError", StartWindow::ConnectionError, "shutdown local none", nullptr,
                 false},
        StartEnd{"LogOutWithQuestionsAtTheError", StartWindow::ConnectionError, "shutdown both any", nullptr,
                 false},
        StartEnd{"DieAtTheAssistant", StartWindow::Assistant, "die", nullptr, false},
        StartEnd{"LocalLogOutAtTheAssistant", StartWindow::Assistant, "shutdown local none", nullptr, false},
        StartEnd{"LogOutWithoutQuestionsAtTheAssistant", StartWindow::Assistant, "shutdown both none",
                 nullptr, false},
        StartEnd{"LogOutLeavingTheAssistant", StartWindow::Assistant, "shutdown both any", "BotSi", false},
        StartEnd{"LogOutKeepingTheAssistant", StartWindow::Assistant, "shutdown both any", "BotNo", true},
        StartEnd{"DieUnderTheAssistantsQuestion", StartWindow::AssistantsQuestion, "die", nullptr, false},
        StartEnd{"LogOutUnderTheAssistantsQuestion", StartWindow::AssistantsQuestion, "shutdown both any",
                 nullptr, true}),
    [](const testing::TestParamInfo<StartEnd>& info) { return std::string(info.param.name); });

// What the first of two programs has open at a log-out, and what its user answers when it asks (nothing
// when a dialog is up, which cancels the log-out by itself).
struct FirstProgram {
    const char* name;
    void (*open)(FirstRun&);
    const char* answer;
};

void PrintTo(const FirstProgram& first, std::ostream* out) {
    *out << first.name;
}

class TwoUnderOneManager : public DesktopSession, public testing::WithParamInterface<FirstProgram> {};

// Two programs under one manager, which lets one client ask its user at a time (the test's own program
// first), the second with a changed card: the first program's cancel reaches the manager as soon as it is
// decided, and the second program, never let interact, never asks its user.
TEST_P(TwoUnderOneManager, TheFirstCancelReachesTheManagerAtOnce) {
    ASSERT_NO_FATAL_FAILURE(startLoggedIn());
    OtherProgram other(address_);
    ASSERT_NO_FATAL_FAILURE(other.SetUp());
    ASSERT_NO_FATAL_FAILURE(other.startLoggedInOnSample(QStringLiteral("admin"), QStringLiteral("admin")));
    ASSERT_TRUE(heard(answered("registered", 2))) << said();
    ASSERT_NO_FATAL_FAILURE(openAChangedCard(other));
    ASSERT_NO_FATAL_FAILURE(GetParam().open(*this));
    ASSERT_TRUE(settled());

    const qsizetype from = heard_.size();
    tell("shutdown both any");
    ASSERT_TRUE(heard(answered("Interact"))) << said();
    if (GetParam().answer) {
        ASSERT_TRUE(shows(QStringLiteral("Pregunta")));
        send(QStringLiteral("click Pregunta ") + QString::fromLatin1(GetParam().answer));
    }
    ASSERT_EQ(heardNext(answered("InteractDone")).toStdString(),
              answered("InteractDone cancel=1").toStdString())
        << said();
    ASSERT_TRUE(heard(QStringLiteral("sent ShutdownCancelled"))) << said();

    // Both saves are over: the second program has done all it would do for this log-out.
    const auto bothDone = [this, from](const QString&) {
        return heard_.mid(from).filter(QStringLiteral(" SaveYourselfDone ")).size() == 2;
    };
    ASSERT_TRUE(dovra::apptest::readUntil(manager_, heard_, bothDone)) << said();
    ASSERT_TRUE(other.settled());
    EXPECT_FALSE(heard_.contains(answered("Interact", 2))) << said();
    EXPECT_FALSE(other.sawLine(QStringLiteral("shown Pregunta"))) << other.seen();
    EXPECT_TRUE(shownWindows(other.seen_).contains(QStringLiteral("FichaCliente"))) << other.seen();
}

INSTANTIATE_TEST_SUITE_P(
    FirstHas, TwoUnderOneManager,
    testing::Values(FirstProgram{"AChangedCard", &openAChangedCard, "BotCancelar"},
                    FirstProgram{"TheToolbarCustomisation", &openToolbarCustomisation, nullptr}),
    [](const testing::TestParamInfo<FirstProgram>& info) { return std::string(info.param.name); });

} // namespace
