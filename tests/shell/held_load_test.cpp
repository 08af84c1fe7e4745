// The main window's load while another workstation's long write holds the database file: it says the lock
// once, shows the window, loads what it could not read once the write has ended, and never writes the user's
// layout over before it has been read. The retry that loads it waits for no write of another; nor does the
// toolbars' copy of a user's first session, which an ordinary write that lets readers in still keeps out. A
// module switched to under such a write loads its menus the same way.
#include "principal_fixture.h"
#include <db/busy_wait.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/login_handover.h>
#include <foundation/session.h>
#include <shell/principal.h>
#include <support/deferred_deletes.h>
#include <support/held_write.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <optional>
#include <sqlite3.h>

using namespace dovra;

namespace {

// The load's retry, its own time never running out: the test runs it.
QTimer* loadRetry(Principal& principal) {
    return principal.findChild<QTimer*>(QStringLiteral("loadRetry"));
}

// The retry's time runs out.
void runTheRetry(Principal& principal) {
    QTimer* timer = loadRetry(principal);
    ASSERT_TRUE(timer->isActive()) << "a retry is waiting";
    timer->stop();
    timer->blockSignals(false);
    QMetaObject::invokeMethod(timer, "timeout");
    timer->blockSignals(true);
}

// Another workstation that reached the file over a share: from then on every workstation works with the
// rollback journal, where its exclusive write keeps every reader out.
void openBeside(const test::TemporaryDatabase& database, db::Connection& other) {
    db::ConnectionOptions options = database.options();
    options.journalMode = db::JournalMode::Network;
    ASSERT_TRUE(other.open(options).ok());
}

// The user's saved layout, in twips, as the exit must leave it.
const QString kLayoutColumns = QStringLiteral("USUNTOP, USUNLEF, USUNWID, USUNHEI, USUNALI, USUNVIS");
const QList<int> kSavedLayout = {1500, 3000, 9000, 6000, 1, 2};

// Where the main window's load meets the write: as the login hands the session over, before its first read
// (the toolbars'), or as a later read begins (a statement that holds the text), what came before it read.
struct Begins {
    const char* name;
    const char* statement; // none: at the hand-over
    bool toolbarsRead;
    bool layoutRead;
    bool menusRead;
};

const Begins kAtTheHandOver{"AtTheHandOver", nullptr, false, false, false};
const Begins kAtTheLayoutsRead{"AtTheLayoutsRead", "USUNTOP", true, false, false};
const Begins kAtThePollsGrants{"AtThePollsGrants", "PYFBESC", true, true, true};

// Where the write begins, and its kind. An ordinary write lets every read in: it stops the load only where
// the load writes, at the toolbars' copy of the user's first session (at the hand-over, before anything is
// read).
struct HeldAt {
    Begins begins;
    test::WriteKind kind;
};

void PrintTo(const HeldAt& at, std::ostream* out) {
    *out << at.begins.name << test::nameOf(at.kind);
}

class HeldLoad : public test::PrincipalTest, public testing::WithParamInterface<HeldAt> {
protected:
    void SetUp() override {
        PrincipalTest::SetUp();
        addCatalogue();
        QVariantList values;
        for (const int value : kSavedLayout) {
            values << value;
        }
        execute(QStringLiteral("UPDATE ACCUSU SET USUNTOP = ?, USUNLEF = ?, USUNWID = ?, USUNHEI = ?, "
                               "USUNEST = 0, USUNALI = ?, USUNVIS = ? WHERE USU1COD = 'admin'"),
                values);
        ASSERT_NO_FATAL_FAILURE(openBeside(database, other));
        const auto start = loginHandOver().startSession;
        loginHandOver().startSession = [this, start](Session& session) {
            if (!GetParam().begins.statement) {
                held = test::holdWrite(other, GetParam().kind).ok();
                start(session);
                return;
            }
            // Traced until the login is over: the first activation reads once the window's show is handled.
            sqlite3_trace_v2(session.cnnConexion.handle(), SQLITE_TRACE_STMT, &HeldLoad::atTheStatement,
                             this);
            start(session);
        };
    }

    // The write begins as the session's connection begins the statement.
    static int atTheStatement(unsigned /*kind*/, void* self, void* statement, void* /*sql*/) {
        auto* test = static_cast<HeldLoad*>(self);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (!test->held && sql && std::strstr(sql, GetParam().begins.statement)) {
            test->held = test::holdWrite(test->other, GetParam().kind).ok();
        }
        return 0;
    }

    void TearDown() override {
        releaseTheWrite();
        PrincipalTest::TearDown();
    }

    void releaseTheWrite() {
        if (std::exchange(held, false)) {
            test::releaseWrite(other);
        }
    }

    // Logs in under the write; the lock's message is answered, the busy waits run out until then counted.
    // The retry's own time never runs out: the test runs it.
    Principal& logInUnderTheWrite() {
        const int waitedBefore = db::BusyWait::waitsRunOut();
        responder.answer([this, waitedBefore](QDialog& message) {
            waitedBeforeTheMessage = db::BusyWait::waitsRunOut() - waitedBefore;
            ScriptedResponder::click(QStringLiteral("BotAceptar"))(message);
        });
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        if (principal.session()) {
            sqlite3_trace_v2(principal.session()->cnnConexion.handle(), 0, nullptr, nullptr);
        }
        EXPECT_TRUE(held) << "the write held the main window's load";
        loadRetry(principal)->blockSignals(true);
        return principal;
    }

    QList<int> savedLayout() {
        QList<int> values;
        for (int place = 0; place < kSavedLayout.size(); ++place) {
            values << column(QStringLiteral("SELECT %1 FROM ACCUSU WHERE USU1COD = 'admin'")
                                 .arg(kLayoutColumns.section(QStringLiteral(", "), place, place)))
                          .toInt();
        }
        return values;
    }

    // The messages shown, one after the other.
    std::string messages() const { return responder.messages().join(QStringLiteral(" / ")).toStdString(); }

    static void leave(Principal& principal) {
        principal.SalirAplicacion();
        test::flushDeferredDeletes();
        QCoreApplication::processEvents();
    }

    db::Connection other;
    bool held = false;
    int waitedBeforeTheMessage = -1;
};

TEST_P(HeldLoad, SaysTheLockOnceAndLoadsTheRestOnceTheWriteHasEnded) {
    const Begins& begins = GetParam().begins;
    const int waitedBefore = db::BusyWait::waitsRunOut();
    Principal& principal = logInUnderTheWrite();
    // Only the reads under a write that keeps readers out wait, as the user's own reads do: the read that met
    // it, one busy time before the message.
    if (GetParam().kind == test::WriteKind::Ordinary) {
        EXPECT_EQ(db::BusyWait::waitsRunOut(), waitedBefore)
            << "the first session's load waited for the write";
    }
    EXPECT_EQ(waitedBeforeTheMessage, GetParam().kind == test::WriteKind::Ordinary ? 0 : 1)
        << "the busy waits the load ran out before its message";
    EXPECT_EQ(messages(), DatabaseTexts::lockConflict().toStdString());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_FALSE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_TRUE(principal.isVisible()) << "the window shows all the same";
    EXPECT_EQ(principal.labNombre->text().isEmpty(), !begins.menusRead);
    EXPECT_EQ(groups(principal).isEmpty(), !begins.menusRead);
    EXPECT_EQ(toolbar(principal, 1).isEmpty(), !begins.toolbarsRead);
    EXPECT_FALSE(principal.Timer3->isActive());

    // A retry while the write goes on says nothing, gives up at once and waits for the next.
    const int waitedBeforeTheRetries = db::BusyWait::waitsRunOut();
    for (int retries = 0; retries < 2; ++retries) {
        runTheRetry(principal);
        const db::BusyWait::Refusal retried = principal.session()->cnnConexion.lastBusyRefusal();
        EXPECT_TRUE(retried.atOnce) << "the retry waited " << retried.refusedAfterMs << " ms";
    }
    EXPECT_EQ(db::BusyWait::waitsRunOut(), waitedBeforeTheRetries) << "the retries waited for the write";
    EXPECT_EQ(messages(), DatabaseTexts::lockConflict().toStdString());
    EXPECT_EQ(toolbar(principal, 1).isEmpty(), !begins.toolbarsRead);
    EXPECT_FALSE(principal.Timer3->isActive());

    releaseTheWrite();
    runTheRetry(principal);
    EXPECT_EQ(messages(), DatabaseTexts::lockConflict().toStdString());
    EXPECT_EQ(principal.labNombre->text(), QStringLiteral("Administrador del sistema"));
    EXPECT_FALSE(groups(principal).isEmpty());
    EXPECT_FALSE(toolbar(principal, 1).isEmpty());
    EXPECT_TRUE(principal.Timer3->isActive()) << "the polls' grants were read";
    EXPECT_FALSE(loadRetry(principal)->isActive()) << "nothing is left to load";
    if (begins.layoutRead) {
        return;
    }
    // The layout the retry read, applied to the window already on the screen, and saved as read.
    EXPECT_EQ(principal.geometry(), QRect(200, 100, 600, 400));
    leave(principal);
    EXPECT_EQ(savedLayout(), kSavedLayout);
}

// The session ends (the exit, a log-off) before the retry could read the layout: what the window showed was
// never the user's, and his saved layout stays; nothing is tried again.
class HeldLayout : public HeldLoad {};

TEST_P(HeldLayout, IsNotWrittenOverAtTheEnd) {
    for (const bool logOff : {false, true}) {
        SCOPED_TRACE(logOff ? "log-off" : "exit");
        Principal& principal = logInUnderTheWrite();
        releaseTheWrite();
        QPointer<QTimer> timer = loadRetry(principal);
        if (logOff) {
            principal.CerrarSesion();
        } else {
            principal.SalirAplicacion();
        }
        EXPECT_TRUE(!timer || !timer->isActive()) << "no retry after the session's end";
        test::flushDeferredDeletes();
        QCoreApplication::processEvents();
        EXPECT_EQ(savedLayout(), kSavedLayout);
    }
}

// A part's own failure told during a retry waits for the user: while its message is up the retry's guard is
// lifted, and what the user does meanwhile waits for another's write as his own actions always do.
class HeldRetryMessage : public HeldLoad {};

TEST_P(HeldRetryMessage, LetsTheUsersOwnReadsWait) {
    Principal& principal = logInUnderTheWrite();
    releaseTheWrite();
    execute(QStringLiteral("ALTER TABLE ACCUYF RENAME TO ACCUYF_FUERA"));
    db::Connection& connection = principal.session()->cnnConexion;
    std::optional<db::BusyWait::Refusal> inTheMessage;
    responder.answer([&](QDialog& message) {
        held = test::holdWrite(other, GetParam().kind).ok();
        db::Recordset rows;
        EXPECT_TRUE(db::isLock(rows.open(connection, QStringLiteral("SELECT COUNT(*) FROM ACCUSU"))));
        inTheMessage = connection.lastBusyRefusal();
        releaseTheWrite();
        ScriptedResponder::click(QStringLiteral("BotAceptar"))(message);
    });
    runTheRetry(principal);
    execute(QStringLiteral("ALTER TABLE ACCUYF_FUERA RENAME TO ACCUYF"));
    ASSERT_TRUE(inTheMessage.has_value()) << "the toolbars' failure was told: " << messages();
    EXPECT_FALSE(inTheMessage->atOnce) << "the user's read gave up at once";
}

// Switching module while another workstation's write holds the file. One that keeps readers out leaves the
// menu bar empty with one lock message, after one busy wait (a second switch under it tells nothing more),
// and the last module switched to comes by itself once the write has ended, its retry waiting for no write
// meanwhile; a switch that meets a later write tells it once again, and its menus come after that one too.
// One that lets readers in keeps nothing out and waits for nothing.
class HeldModuleSwitch : public test::PrincipalTest, public testing::WithParamInterface<test::WriteKind> {
protected:
    void TearDown() override {
        if (std::exchange(held, false)) {
            test::releaseWrite(other);
        }
        PrincipalTest::TearDown();
    }

    static void switchTo(Principal& principal, int module) {
        auto* button = principal.findChild<QLabel*>(QStringLiteral("imgModulo(%1)").arg(module));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Switches module, a lock's message answered: the busy waits the switch ran out.
    int waitsOfTheSwitch(Principal& principal, int module) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        const int before = db::BusyWait::waitsRunOut();
        switchTo(principal, module);
        return db::BusyWait::waitsRunOut() - before;
    }

    // The write ends and the retry runs: the module's menus come, and nothing is left to load.
    void endTheWriteAndRetry(Principal& principal, const QStringList& module) {
        test::releaseWrite(other);
        held = false;
        runTheRetry(principal);
        EXPECT_EQ(groups(principal), module);
        EXPECT_FALSE(principal.menuBar()->actions().isEmpty());
        EXPECT_FALSE(loadRetry(principal)->isActive()) << "nothing is left to load";
    }

    db::Connection other;
    bool held = false;
};

TEST_P(HeldModuleSwitch, LoadsTheMenusOnceTheWriteHasEnded) {
    addCatalogue();
    ASSERT_NO_FATAL_FAILURE(openBeside(database, other));
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    loadRetry(principal)->blockSignals(true);
    ASSERT_TRUE(principal.frmModulo->isVisible()) << "both modules held";
    switchTo(principal, 1);
    const QStringList secondModule = groups(principal);
    switchTo(principal, 0);
    const QStringList firstModule = groups(principal);
    ASSERT_FALSE(firstModule.isEmpty());
    ASSERT_NE(firstModule, secondModule);
    const qsizetype before = responder.shown().size();
    held = test::holdWrite(other, GetParam()).ok();
    ASSERT_TRUE(held);

    const int switchWaited = waitsOfTheSwitch(principal, 1);
    if (GetParam() == test::WriteKind::Ordinary) {
        EXPECT_EQ(switchWaited, 0) << "the switch waited for the write";
        EXPECT_EQ(groups(principal), secondModule);
        EXPECT_EQ(responder.shown().size(), before);
        EXPECT_FALSE(loadRetry(principal)->isActive());
        return;
    }
    EXPECT_EQ(switchWaited, 1) << "the busy waits the switch ran out";
    EXPECT_EQ(responder.messages().mid(before), QStringList{DatabaseTexts::lockConflict()});
    EXPECT_TRUE(groups(principal).isEmpty());
    EXPECT_TRUE(principal.menuBar()->actions().isEmpty());
    switchTo(principal, 0);
    const int waited = db::BusyWait::waitsRunOut();
    runTheRetry(principal);
    EXPECT_EQ(db::BusyWait::waitsRunOut(), waited) << "the retry waited for the write";
    EXPECT_TRUE(principal.menuBar()->actions().isEmpty());
    endTheWriteAndRetry(principal, firstModule);
    EXPECT_EQ(responder.shown().size(), before + 1) << "the lock told once";

    // A later write, met by the next switch: told once more, never an empty menu bar without a word.
    held = test::holdWrite(other, GetParam()).ok();
    ASSERT_TRUE(held);
    EXPECT_EQ(waitsOfTheSwitch(principal, 1), 1) << "the busy waits the second switch ran out";
    EXPECT_EQ(responder.messages().mid(before),
              QStringList({DatabaseTexts::lockConflict(), DatabaseTexts::lockConflict()}));
    EXPECT_TRUE(principal.menuBar()->actions().isEmpty());
    endTheWriteAndRetry(principal, secondModule);
    EXPECT_EQ(responder.shown().size(), before + 2);
}

std::string nameOf(const testing::TestParamInfo<HeldAt>& info) {
    return std::string(info.param.begins.name) + test::nameOf(info.param.kind);
}

const HeldAt kExclusiveAtTheHandOver{kAtTheHandOver, test::WriteKind::Exclusive};
const HeldAt kExclusiveAtTheLayoutsRead{kAtTheLayoutsRead, test::WriteKind::Exclusive};
const HeldAt kOrdinaryAtTheHandOver{kAtTheHandOver, test::WriteKind::Ordinary};

INSTANTIATE_TEST_SUITE_P(Writes, HeldLoad,
                         testing::Values(kExclusiveAtTheHandOver, kExclusiveAtTheLayoutsRead,
                                         HeldAt{kAtThePollsGrants, test::WriteKind::Exclusive},
                                         kOrdinaryAtTheHandOver),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(Writes, HeldLayout,
                         testing::Values(kExclusiveAtTheHandOver, kExclusiveAtTheLayoutsRead,
                                         kOrdinaryAtTheHandOver),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(Writes, HeldRetryMessage, testing::Values(kExclusiveAtTheHandOver), nameOf);
INSTANTIATE_TEST_SUITE_P(Writes, HeldModuleSwitch, testing::ValuesIn(test::kWriteKinds),
                         [](const testing::TestParamInfo<test::WriteKind>& info) {
                             return std::string(test::nameOf(info.param));
                         });

} // namespace
