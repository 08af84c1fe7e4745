// The writes nobody asked for on screen while another workstation's long write holds the database: the
// login's own (the remembered login and the connected mark), which never wait for that write and are made
// once it has ended and no transaction is open on the main connection, and the end's (the layout, the
// marks), which wait for it one busy time in all, or not at all at the desktop's end.
#include "principal_fixture.h"
#include <db/busy_wait.h>
#include <db/connection.h>
#include <foundation/database_texts.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/login_tokens.h>
#include <foundation/parametros.h>
#include <foundation/session.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>
#include <support/deferred_deletes.h>
#include <support/held_write.h>
#include <support/patience.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>

using namespace dovra;

namespace {

// Under a write of either kind: one that lets readers in keeps the same writes out.
class HeldEndWrites : public test::PrincipalTest, public testing::WithParamInterface<test::WriteKind> {
protected:
    void SetUp() override {
        PrincipalTest::SetUp();
        addCatalogue();
        // Another workstation that reached the file over a share: from then on every workstation works with
        // the rollback journal, where its write keeps every reader out.
        db::ConnectionOptions options = database.options();
        options.journalMode = db::JournalMode::Network;
        ASSERT_TRUE(other.open(options).ok());
        execute(QStringLiteral("UPDATE ACCUSU SET USUBCON = 'F' WHERE USU1COD = 'admin'"));
    }

    void TearDown() override {
        releaseTheWrite();
        PrincipalTest::TearDown();
    }

    void holdTheWrite() { held = test::holdWrite(other, GetParam()).ok(); }

    void releaseTheWrite() {
        if (std::exchange(held, false)) {
            test::releaseWrite(other);
        }
    }

    // The administrator's login, the remember box ticked, with another workstation's write beginning the
    // moment the login hands the session over; the main window's load is not tried again. Answers the main
    // window shown once the login's writes, tried after its first paint, have met the write and wait for
    // their retry (whose runs tries counts from then on), or null.
    Principal* logInAsTheWriteBegins() {
        const auto start = loginHandOver().startSession;
        loginHandOver().startSession = [this, start](Session& session) {
            holdTheWrite();
            start(session);
        };
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        mostrarLogin(false);
        Login& login = *Login::cargado();
        login.chkRecordar->setChecked(true);
        login.TxtUsuario->setText(QStringLiteral("admin"));
        login.TxtContra->setText(QStringLiteral("admin"));
        login.botAceptar->click();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        Principal* principal = Principal::cargado();
        if (!principal || !principal->isVisible()) {
            ADD_FAILURE() << "the main window is not shown";
            return nullptr;
        }
        principal->findChild<QTimer*>(QStringLiteral("loadRetry"))->blockSignals(true);
        if (!held) {
            ADD_FAILURE() << "the other workstation's write did not begin";
            return nullptr;
        }
        QTimer* retry = writesRetry();
        if (!retry) {
            ADD_FAILURE() << "the login has no retry of its writes";
            return nullptr;
        }
        QObject::connect(retry, &QTimer::timeout, retry, [this] { ++tries; });
        if (!eventually([retry] { return retry->isActive(); })) {
            ADD_FAILURE() << "no retry is waiting";
            return nullptr;
        }
        return principal;
    }

    QString connectedMark() {
        return column(QStringLiteral("SELECT USUBCON FROM ACCUSU WHERE USU1COD = 'admin'")).toString();
    }

    static QString rememberedToken() {
        return Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("PAS"));
    }

    static QTimer* writesRetry() {
        Login* login = Login::cargado();
        return login ? login->findChild<QTimer*>(QStringLiteral("loginWritesRetry")) : nullptr;
    }

    // Runs the event loop until done() holds: false when the patience ran out first.
    static bool eventually(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > test::kPatienceMs) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }

    std::string messages() const { return responder.messages().join(QStringLiteral(" / ")).toStdString(); }

    db::Connection other;
    bool held = false;
    int tries = 0;
};

// The write begins the moment the login hands the session over: the main window's load tells it once, and
// the login's writes, made after the first paint, give up at once, say nothing and are made after the write.
TEST_P(HeldEndWrites, TheLoginsOwnWritesWaitForNoWriteAndAreMadeAfterIt) {
    Principal* principal = logInAsTheWriteBegins();
    ASSERT_TRUE(principal);
    QTimer* retry = writesRetry();
    const int firstTries = tries;

    EXPECT_EQ(messages(), DatabaseTexts::lockConflict().toStdString()) << "the load's message alone";
    const db::BusyWait::Refusal refusal = principal->session()->cnnConexion.lastBusyRefusal();
    EXPECT_TRUE(refusal.atOnce) << "the login's writes waited " << refusal.refusedAfterMs << " ms";
    // The retry's own time runs out while the write goes on: it gives up at once again, and waits for the
    // next.
    ASSERT_TRUE(eventually([&] { return tries > firstTries && retry->isActive(); })) << "the retry came";
    EXPECT_TRUE(principal->session()->cnnConexion.lastBusyRefusal().atOnce);
    EXPECT_EQ(messages(), DatabaseTexts::lockConflict().toStdString());
    EXPECT_TRUE(rememberedToken().isEmpty()) << "nothing written under the write";

    releaseTheWrite();
    EXPECT_TRUE(eventually([&] { return connectedMark() == QStringLiteral("T"); }))
        << "the mark, once the write has ended";
    EXPECT_TRUE(LoginTokens::looksLikeToken(rememberedToken())) << "the login the user asked to remember";
    EXPECT_EQ(Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("COD")),
              QStringLiteral("admin"));
    EXPECT_FALSE(writesRetry()->isActive()) << "nothing is left to write";
    EXPECT_EQ(messages(), DatabaseTexts::lockConflict().toStdString());

    principal->SalirAplicacion();
    test::flushDeferredDeletes();
    QCoreApplication::processEvents();
    EXPECT_EQ(connectedMark(), QStringLiteral("F"));
}

// The write that kept the login's writes out ends while a transaction of a window is open on the main
// connection, and the window is then cancelled. Made at the retry that comes meanwhile, the writes would be
// made in that transaction and rolled back with it: the mark never written, the settings file keeping a
// token the database does not know. They wait for its end, and are made then.
TEST_P(HeldEndWrites, TheLoginsOwnWritesWaitForAWindowsTransactionOnTheMainConnection) {
    Principal* principal = logInAsTheWriteBegins();
    ASSERT_TRUE(principal);
    QTimer* retry = writesRetry();

    // A window's transaction on the main connection, open while the user works in the window.
    db::Connection& connection = principal->session()->cnnConexion;
    std::optional<db::TransactionGuard> window(std::in_place, connection);
    ASSERT_EQ(connection.transactionLevel(), 1);
    const int triesBefore = tries;
    releaseTheWrite();
    ASSERT_TRUE(eventually([&] { return tries > triesBefore; }))
        << "the retry came while the window was open";
    EXPECT_TRUE(retry->isActive()) << "the writes were made in the window's transaction";

    // The window cancelled: its transaction rolled back.
    ASSERT_TRUE(window->rollback().ok());
    window.reset();
    EXPECT_TRUE(eventually([&] { return connectedMark() == QStringLiteral("T") || !retry->isActive(); }));
    EXPECT_EQ(connectedMark(), QStringLiteral("T"));
    EXPECT_EQ(Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("COD")),
              QStringLiteral("admin"));
    const QString token = rememberedToken();
    ASSERT_TRUE(LoginTokens::looksLikeToken(token)) << "the login the user asked to remember";
    db::Status status;
    EXPECT_TRUE(LoginTokens::accepted(other, QStringLiteral("admin"), token, status))
        << "the settings file's token is the database's";
    EXPECT_TRUE(status.ok());
    EXPECT_FALSE(retry->isActive()) << "nothing is left to write";
    EXPECT_EQ(messages(), DatabaseTexts::lockConflict().toStdString()) << "the load's message alone";

    principal->SalirAplicacion();
    test::flushDeferredDeletes();
    QCoreApplication::processEvents();
}

// The session ends while the write holds the file: the layout and the marks wait for it one busy time in
// all, and the desktop's end not at all; each road ends the session all the same.
TEST_P(HeldEndWrites, TheEndWaitsOneBusyTimeAtMostAndTheDesktopsNone) {
    struct Road {
        const char* name;
        int mostWaits;
        std::function<void(Principal&)> end;
    };
    const Road roads[] = {
        {"exit", 1, [](Principal& principal) { principal.SalirAplicacion(); }},
        // The login a log-off shows opens the file again, and tells the write after its wait.
        {"log-off", 2, [](Principal& principal) { principal.CerrarSesion(); }},
        {"desktop's end", 0, [](Principal& principal) { principal.terminarPorEscritorio(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_FALSE(HasFatalFailure());
        QCoreApplication::processEvents();
        QPointer<Login> login = Login::cargado();
        holdTheWrite();
        ASSERT_TRUE(held);
        const int before = db::BusyWait::waitsRunOut();
        road.end(principal);
        QCoreApplication::processEvents();
        const int waits = db::BusyWait::waitsRunOut() - before;
        EXPECT_LE(waits, road.mostWaits) << "waits that ran out the busy time";
        EXPECT_TRUE(!login || Login::cargado() != login) << "the session ended";
        releaseTheWrite();
        // A log-off's new login met the write at its load: it opens the file again now, and goes.
        if (Login* next = Login::cargado()) {
            next->close();
        }
        test::flushDeferredDeletes();
        QCoreApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, HeldEndWrites, testing::ValuesIn(test::kWriteKinds),
                         [](const testing::TestParamInfo<test::WriteKind>& info) {
                             return std::string(test::nameOf(info.param));
                         });

} // namespace
