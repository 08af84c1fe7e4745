// The program starts while another workstation's write holds its database, on this computer's disk and over a
// share: the login tells it as the lock, never as a connection that failed, brings no connection assistant,
// waits (a second start brings it forward), and goes on once the write has ended.
#include "program_run.h"

#include <db/exclusive_hold.h>
#include <db/journal_decision.h>

#include <gtest/gtest.h>

namespace {

using dovra::apptest::FirstRun;
using dovra::apptest::shownWindows;
namespace db = dovra::db;
namespace test = dovra::test;

const QString kLockConflict =
    QStringLiteral("Error de bloqueo. El registro que se intenta modificar está siendo modificado por otro "
                   "usuario. Inténtelo más tarde.");

enum class Road { Start, StartOverAShare };

void PrintTo(Road road, std::ostream* out) {
    *out << int(road);
}

class HeldFile : public FirstRun, public testing::WithParamInterface<Road> {
protected:
    // What a read of a control answers.
    QString read(const QString& window, const QString& control) {
        return askAbout(QStringLiteral("read"), window, control).value_or(QStringLiteral("(no answer)"));
    }

    // Every message until the login shows is the lock, without its details: at least the login's own.
    void answerTheLockUntilTheLogin() {
        int locks = 0;
        for (;;) {
            ASSERT_TRUE(dovra::apptest::readUntil(process_, seen_, [](const QString& line) {
                return line == QStringLiteral("shown Error") || line == QStringLiteral("shown Login");
            })) << seen();
            if (seen_.last() == QStringLiteral("shown Login")) {
                break;
            }
            EXPECT_EQ(read(QStringLiteral("Error"), QStringLiteral("LabMensaje")), kLockConflict);
            EXPECT_EQ(read(QStringLiteral("Error"), QStringLiteral("BotDetalle")), QStringLiteral("hidden"));
            send(QStringLiteral("click Error BotAceptar"));
            ++locks;
        }
        EXPECT_GE(locks, 1) << seen();
    }

    db::Connection holder;
    std::unique_ptr<test::FuseShare> share;
};

TEST_P(HeldFile, IsToldAsTheLockAndTheLoginGoesOnOnceTheWriteEnds) {
    const QString database = besideAnotherWorkstation(QStringLiteral("datos/Calidad.dat"),
                                                      GetParam() == Road::StartOverAShare, holder, share);
    if (database.isEmpty()) {
        GTEST_SKIP() << "no FUSE share can be mounted here";
    }
    ASSERT_TRUE(holder.isOpen());
    ASSERT_TRUE(db::holdExclusively(holder).ok());
    start();
    ASSERT_NO_FATAL_FAILURE(answerTheLockUntilTheLogin());
    ASSERT_TRUE(settled());
    EXPECT_EQ(startAgain(), 0) << "a second start brings the waiting login forward";
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shownWindows(seen_).contains(QStringLiteral("Login"))) << "the login waits: " << seen();
    EXPECT_FALSE(sawLine(QStringLiteral("shown AsistenteConexion"))) << seen();

    db::releaseExclusiveHold(holder);
    send(QStringLiteral("click Login botAceptar"));
    logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    EXPECT_FALSE(sawLine(QStringLiteral("shown AsistenteConexion"))) << seen();
}

INSTANTIATE_TEST_SUITE_P(Roads, HeldFile, testing::Values(Road::Start, Road::StartOverAShare),
                         [](const testing::TestParamInfo<Road>& info) {
                             return info.param == Road::Start ? "Start" : "StartOverAShare";
                         });

} // namespace
