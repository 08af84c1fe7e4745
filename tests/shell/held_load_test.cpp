// The main window's load while another workstation's long write holds the database file: it says the lock
// once, shows the window, loads what it could not read once the write has ended, and never writes the user's
// layout over before it has been read.
#include "principal_fixture.h"
#include <db/connection.h>
#include <db/exclusive_hold.h>
#include <foundation/database_texts.h>
#include <foundation/login_handover.h>
#include <foundation/session.h>
#include <shell/principal.h>
#include <support/deferred_deletes.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <cstring>
#include <sqlite3.h>

using namespace dovra;

namespace {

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

void PrintTo(const Begins& begins, std::ostream* out) {
    *out << begins.name;
}

const Begins kAtTheHandOver{"AtTheHandOver", nullptr, false, false, false};
const Begins kAtTheLayoutsRead{"AtTheLayoutsRead", "USUNTOP", true, false, false};
const Begins kAtThePollsGrants{"AtThePollsGrants", "PYFBESC", true, true, true};

class HeldLoad : public test::PrincipalTest, public testing::WithParamInterface<Begins> {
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
        // Another workstation that reached the file over a share: from then on every workstation works with
        // the rollback journal, where its write keeps every reader out.
        db::ConnectionOptions options = database.options();
        options.journalMode = db::JournalMode::Network;
        ASSERT_TRUE(other.open(options).ok());
        const auto start = loginHandOver().startSession;
        loginHandOver().startSession = [this, start](Session& session) {
            if (!GetParam().statement) {
                held = db::holdExclusively(other).ok();
                start(session);
                return;
            }
            sqlite3* handle = session.cnnConexion.handle();
            sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &HeldLoad::atTheStatement, this);
            start(session);
            sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        };
    }

    // The write begins as the session's connection begins the statement.
    static int atTheStatement(unsigned /*kind*/, void* self, void* statement, void* /*sql*/) {
        auto* test = static_cast<HeldLoad*>(self);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (!test->held && sql && std::strstr(sql, GetParam().statement)) {
            test->held = db::holdExclusively(test->other).ok();
        }
        return 0;
    }

    void TearDown() override {
        releaseTheWrite();
        PrincipalTest::TearDown();
    }

    void releaseTheWrite() {
        if (std::exchange(held, false)) {
            db::releaseExclusiveHold(other);
        }
    }

    // Logs in under the write; the lock's message is answered. The retry's own time never runs out: the
    // test runs it.
    Principal& logInUnderTheWrite() {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        EXPECT_TRUE(held) << "the write held the main window's load";
        retry(principal)->blockSignals(true);
        return principal;
    }

    static QTimer* retry(Principal& principal) {
        return principal.findChild<QTimer*>(QStringLiteral("loadRetry"));
    }

    // The retry's time runs out.
    static void runTheRetry(Principal& principal) {
        QTimer* timer = retry(principal);
        ASSERT_TRUE(timer->isActive()) << "a retry is waiting";
        timer->stop();
        timer->blockSignals(false);
        QMetaObject::invokeMethod(timer, "timeout");
        timer->blockSignals(true);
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
};

TEST_P(HeldLoad, SaysTheLockOnceAndLoadsTheRestOnceTheWriteHasEnded) {
    Principal& principal = logInUnderTheWrite();
    EXPECT_EQ(messages(), DatabaseTexts::lockConflict().toStdString());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_FALSE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_TRUE(principal.isVisible()) << "the window shows all the same";
    EXPECT_EQ(principal.labNombre->text().isEmpty(), !GetParam().menusRead);
    EXPECT_EQ(groups(principal).isEmpty(), !GetParam().menusRead);
    EXPECT_EQ(toolbar(principal, 1).isEmpty(), !GetParam().toolbarsRead);
    EXPECT_FALSE(principal.Timer3->isActive());

    // A retry while the write goes on says nothing, gives up at once and waits for the next.
    runTheRetry(principal);
    const db::BusyWait::Refusal retried = principal.session()->cnnConexion.lastBusyRefusal();
    EXPECT_TRUE(retried.atOnce) << "the retry waited " << retried.refusedAfterMs << " ms";
    EXPECT_EQ(messages(), DatabaseTexts::lockConflict().toStdString());
    EXPECT_FALSE(principal.Timer3->isActive());

    releaseTheWrite();
    runTheRetry(principal);
    EXPECT_EQ(messages(), DatabaseTexts::lockConflict().toStdString());
    EXPECT_EQ(principal.labNombre->text(), QStringLiteral("Administrador del sistema"));
    EXPECT_FALSE(groups(principal).isEmpty());
    EXPECT_FALSE(toolbar(principal, 1).isEmpty());
    EXPECT_TRUE(principal.Timer3->isActive()) << "the polls' grants were read";
    EXPECT_FALSE(retry(principal)->isActive()) << "nothing is left to load";
    if (GetParam().layoutRead) {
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
        QPointer<QTimer> timer = retry(principal);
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

std::string nameOf(const testing::TestParamInfo<Begins>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Writes, HeldLoad,
                         testing::Values(kAtTheHandOver, kAtTheLayoutsRead, kAtThePollsGrants), nameOf);
INSTANTIATE_TEST_SUITE_P(Writes, HeldLayout, testing::Values(kAtTheHandOver, kAtTheLayoutsRead), nameOf);

} // namespace
