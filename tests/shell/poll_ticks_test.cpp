// The main window's polls while another workstation writes, with a write of either kind: each timer's tick
// gives up at once when it meets the write, silently, and tries again at its next tick; the user's own step
// right after that the write keeps out (a read under a write that keeps readers out, a write under an
// ordinary one) still waits for the write the whole busy time, as ever.
#include "principal_fixture.h"
#include <agenda/sondeo_agenda.h>
#include <db/busy_wait.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/funcionalidades.h>
#include <foundation/session.h>
#include <messaging/secuencia_avisos.h>
#include <shell/principal.h>
#include <support/held_write.h>

#include <QTimer>

using namespace dovra;
using test::PrincipalTest;

namespace {

class PollTicksTest : public PrincipalTest, public testing::WithParamInterface<test::WriteKind> {
protected:
    void SetUp() override {
        PrincipalTest::SetUp();
        // Reached over the network once: the rollback journal, where another's write keeps every reader out.
        db::ConnectionOptions reached = database.options();
        reached.journalMode = db::JournalMode::Network;
        db::Connection marking;
        ASSERT_TRUE(marking.open(reached).ok());
        registrarSondeo(Sondeo::Mensajes, Mensajeria::SondeoMensajes);
        registrarSondeo(Sondeo::Anotaciones, Agenda::SondeoAnotaciones);
        registrarSondeo(Sondeo::Recogidas, Agenda::SondeoRecogidas);
    }

    void TearDown() override {
        PrincipalTest::TearDown();
        for (Sondeo sondeo : {Sondeo::Mensajes, Sondeo::Anotaciones, Sondeo::Recogidas}) {
            registrarSondeo(sondeo, {});
        }
    }
};

TEST_P(PollTicksTest, ATickThatMeetsAnotherWriteGivesUpAtOnce) {
    const bool readersKeptOut = GetParam() == test::WriteKind::Exclusive;
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    db::Connection& connection = principal.session()->cnnConexion;
    for (QTimer* poll : {principal.Timer3, principal.Timer4, principal.Timer5}) {
        poll->stop();
    }
    test::HeldWrite write(QStringLiteral(WRITE_HOLDER_WORKER), database.path(), GetParam());
    ASSERT_TRUE(write.held());

    for (QTimer* poll : {principal.Timer3, principal.Timer4, principal.Timer5}) {
        SCOPED_TRACE(poll->objectName().toStdString());
        const int waited = db::BusyWait::waitsRunOut();
        QMetaObject::invokeMethod(poll, "timeout");
        EXPECT_EQ(db::BusyWait::waitsRunOut(), waited) << "the tick waited for the write";
        if (readersKeptOut) {
            const db::BusyWait::Refusal tick = connection.lastBusyRefusal();
            EXPECT_TRUE(tick.atOnce) << "the tick waited " << tick.refusedAfterMs << " ms (busy time "
                                     << tick.busyTimeoutMs << " ms)";
        }

        db::Recordset rows;
        EXPECT_TRUE(db::isLock(readersKeptOut
                                   ? rows.open(connection, QStringLiteral("SELECT count(*) FROM ACCUSU"))
                                   : connection.execute(QStringLiteral(
                                         "UPDATE ACCUSU SET USUCNOM = USUCNOM WHERE USU1COD = ''"))));
        const db::BusyWait::Refusal user = connection.lastBusyRefusal();
        EXPECT_FALSE(user.atOnce);
        EXPECT_GE(user.refusedAfterMs, user.busyTimeoutMs) << "the user's read waits the busy time";
    }
    EXPECT_EQ(responder.messages(), QStringList()) << "a tick's give-up is silent";
    EXPECT_TRUE(write.ended());
}

INSTANTIATE_TEST_SUITE_P(Writes, PollTicksTest, testing::ValuesIn(test::kWriteKinds),
                         [](const testing::TestParamInfo<test::WriteKind>& info) {
                             return std::string(test::nameOf(info.param));
                         });

} // namespace
