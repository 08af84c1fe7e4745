// The main window loads while another workstation's long write holds the database, from the moment the
// login hides, on this computer's disk and over a share: one lock message, the toolbars, the menus and the
// user's name, the connected mark and the login the user asked to remember once the write has ended without
// the user doing anything, and the user's saved layout as it was after the exit. The load's retries never
// wait for the write, whether it keeps readers out or, as an ordinary save does, lets them in and keeps out
// only the first session's copy of the toolbars. Leaving from the menu while such a write goes on ends the
// program, with nothing told.
#include "program_run.h"

#include <foundation/database_texts.h>

#include <gtest/gtest.h>

namespace {

using dovra::apptest::FirstRun;
using dovra::apptest::firstValue;
namespace db = dovra::db;
namespace test = dovra::test;

const QString kLockConflict = dovra::DatabaseTexts::lockConflict();

// The user's saved layout: top, left, width and height in twips, alignment and view.
const QStringList kLayoutColumns = {QStringLiteral("USUNTOP"), QStringLiteral("USUNLEF"),
                                    QStringLiteral("USUNWID"), QStringLiteral("USUNHEI"),
                                    QStringLiteral("USUNALI"), QStringLiteral("USUNVIS")};
const QList<int> kSavedLayout = {1500, 3000, 9000, 6000, 1, 2};
// The load's retries let run while the write goes on after the main window has painted (one every 2 s).
constexpr int kRetriesUnderTheWrite = 4;

enum class Road { Local, OverAShare };

struct Held {
    Road road;
    test::WriteKind kind;
};

void PrintTo(const Held& held, std::ostream* out) {
    *out << (held.road == Road::Local ? "Local" : "OverAShare") << test::nameOf(held.kind);
}

class HeldMainWindow : public FirstRun, public testing::WithParamInterface<Held> {
protected:
    // Whether what the program does by itself comes true within the patience.
    static bool eventually(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > dovra::test::kPatienceMs) {
                return false;
            }
            QThread::msleep(100);
        }
        return true;
    }

    QList<int> savedLayout(const QString& database) {
        QList<int> values;
        for (const QString& column : kLayoutColumns) {
            values << firstValue(database,
                                 QStringLiteral("SELECT %1 FROM ACCUSU WHERE USU1COD = 'admin'").arg(column))
                          .toInt();
        }
        return values;
    }

    // Logged in on the sample beside another workstation, whose long write then begins while the main window
    // sits idle with its menus; mounted false when no share can be mounted here.
    void logInThenHoldAWrite(bool& mounted) {
        mounted = !besideAnotherWorkstation(QStringLiteral("datos/Calidad.dat"),
                                            GetParam().road == Road::OverAShare, holder, share)
                       .isEmpty();
        if (!mounted) {
            return;
        }
        ASSERT_TRUE(holder.isOpen());
        start();
        ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
        logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(waitForControl(QStringLiteral("Principal"), QStringLiteral("SAL"))) << seen();
        ASSERT_TRUE(settled());
        ASSERT_TRUE(test::holdWrite(holder, GetParam().kind).ok());
    }

    db::Connection holder;
    std::unique_ptr<test::FuseShare> share;
};

TEST_P(HeldMainWindow, SaysTheLockOnceLoadsTheRestAfterTheWriteAndKeepsTheLayout) {
    const QString database = besideAnotherWorkstation(QStringLiteral("datos/Calidad.dat"),
                                                      GetParam().road == Road::OverAShare, holder, share);
    if (database.isEmpty()) {
        GTEST_SKIP() << "no FUSE share can be mounted here";
    }
    ASSERT_TRUE(holder.isOpen());
    QVariantList values;
    for (const int value : kSavedLayout) {
        values << value;
    }
    ASSERT_TRUE(
        holder
            .execute(QStringLiteral("UPDATE ACCUSU SET USUNTOP = ?, USUNLEF = ?, USUNWID = ?, USUNHEI = ?, "
                                    "USUNEST = 0, USUNALI = ?, USUNVIS = ? WHERE USU1COD = 'admin'"),
                     values)
            .ok());
    ASSERT_TRUE(
        holder.execute(QStringLiteral("UPDATE ACCUSU SET USUBCON = 'F' WHERE USU1COD = 'admin'")).ok());
    start();
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();

    // The user asks to be remembered: that write, and the connected mark, come once the write has ended.
    send(QStringLiteral("check Login chkRecordar 1"));
    ASSERT_NO_FATAL_FAILURE(
        logInUnderAWrite(holder, QStringLiteral("admin"), QStringLiteral("admin"), GetParam().kind));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Error"))) << seen();
    EXPECT_EQ(askAbout(QStringLiteral("read"), QStringLiteral("Error"), QStringLiteral("LabMensaje")),
              kLockConflict)
        << seen();
    EXPECT_EQ(askAbout(QStringLiteral("read"), QStringLiteral("Error"), QStringLiteral("BotDetalle")),
              QStringLiteral("hidden"));
    // Under a write that keeps readers out the load's read that met it waited one busy time before the
    // message, no more.
    if (GetParam().kind == test::WriteKind::Exclusive) {
        EXPECT_EQ(waitsRunOut(), 1) << "the busy waits the load ran out before its message";
    }
    send(QStringLiteral("click Error BotAceptar"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Principal"))) << seen();
    ASSERT_TRUE(settled());
    // Under a write that keeps readers out the load's first read waited for it, as the user's own do, once;
    // under one that lets them in nothing has.
    const int waited = waitsRunOut();
    EXPECT_EQ(waited, GetParam().kind == test::WriteKind::Ordinary ? 0 : 1)
        << "the busy waits the first session's load ran out";
    // The write goes on after the main window has painted, through several of the load's retries and longer
    // than the login's own writes would wait for it (the busy time and a mark's patience), as a long write
    // does: they meet it. None of them waits for it: the window keeps answering.
    ASSERT_TRUE(timerFired(QStringLiteral("Principal"), QStringLiteral("loadRetry"), kRetriesUnderTheWrite))
        << seen();
    EXPECT_EQ(waitsRunOut(), waited) << "a retry waited for the write";
    EXPECT_EQ(askAbout(QStringLiteral("read"), QStringLiteral("Principal"), QStringLiteral("SAL")),
              std::nullopt)
        << "nothing loaded under the write";
    ASSERT_TRUE(settled());

    test::releaseWrite(holder);
    ASSERT_TRUE(waitForControl(QStringLiteral("Principal"), QStringLiteral("SAL")))
        << "the menus come once the write has ended: " << seen();
    EXPECT_GT(
        firstValue(database, QStringLiteral("SELECT COUNT(*) FROM ACCUYF WHERE USU3COD = 'admin'")).toInt(),
        0)
        << "the toolbars copied";
    EXPECT_EQ(askAbout(QStringLiteral("read"), QStringLiteral("Principal"), QStringLiteral("labNombre")),
              QStringLiteral("Administrador del sistema"))
        << seen();
    EXPECT_TRUE(askAbout(QStringLiteral("read"), QStringLiteral("Principal"), QStringLiteral("PER")))
        << "the module's own groups";
    EXPECT_TRUE(eventually([&] {
        return firstValue(database, QStringLiteral("SELECT USUBCON FROM ACCUSU WHERE USU1COD = 'admin'")) ==
               QStringLiteral("T");
    })) << "the connected mark";
    EXPECT_TRUE(eventually([&] { return setting("PAS").size() == 64 && setting("COD") == "admin"; }))
        << "the remembered login";
    ASSERT_TRUE(settled());
    EXPECT_EQ(seen_.count(QStringLiteral("shown Error")), 1) << seen();

    send(QStringLiteral("trigger Principal SAL_APL"));
    ASSERT_TRUE(process_.waitForFinished(test::kPatienceMs)) << seen();
    dovra::apptest::readUntil(process_, seen_, [](const QString&) { return false; });
    EXPECT_EQ(seen_.count(QStringLiteral("shown Error")), 1) << seen();
    EXPECT_EQ(savedLayout(database), kSavedLayout);
}

TEST_P(HeldMainWindow, LeavingEndsTheProgramWhileTheWriteGoesOn) {
    bool mounted = false;
    ASSERT_NO_FATAL_FAILURE(logInThenHoldAWrite(mounted));
    if (!mounted) {
        GTEST_SKIP() << "no FUSE share can be mounted here";
    }
    send(QStringLiteral("trigger Principal SAL_APL"));
    // Read until the program ends, or until it tells something instead.
    const bool told = dovra::apptest::readUntil(
        process_, seen_, [](const QString& line) { return line == QLatin1String("shown Error"); });
    ASSERT_FALSE(told) << seen();
    EXPECT_TRUE(process_.state() == QProcess::NotRunning || process_.waitForFinished(test::kPatienceMs))
        << "ended while the write went on; " << seen();
    test::releaseWrite(holder);
}

// A log-off while such a write goes on ends the session at once: the login comes back, and its own opening of
// the file is what tells the write, as at any start.
TEST_P(HeldMainWindow, LoggingOffEndsTheSessionWhileTheWriteGoesOn) {
    bool mounted = false;
    ASSERT_NO_FATAL_FAILURE(logInThenHoldAWrite(mounted));
    if (!mounted) {
        GTEST_SKIP() << "no FUSE share can be mounted here";
    }
    send(QStringLiteral("trigger Principal SAL_CER"));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden Principal"))) << "the session ended; " << seen();
    if (GetParam().kind == test::WriteKind::Ordinary) {
        // A write that lets readers in keeps nothing of the login's opening out.
        ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
        ASSERT_TRUE(settled());
        EXPECT_FALSE(sawLine(QStringLiteral("shown Error"))) << seen();
        test::releaseWrite(holder);
        return;
    }
    ASSERT_TRUE(waitFor(QStringLiteral("shown Error"))) << seen();
    EXPECT_EQ(askAbout(QStringLiteral("read"), QStringLiteral("Error"), QStringLiteral("LabMensaje")),
              kLockConflict);
    send(QStringLiteral("click Error BotAceptar"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << "the login waits for the write; " << seen();
    test::releaseWrite(holder);
}

INSTANTIATE_TEST_SUITE_P(Roads, HeldMainWindow,
                         testing::Values(Held{Road::Local, test::WriteKind::Exclusive},
                                         Held{Road::OverAShare, test::WriteKind::Exclusive},
                                         Held{Road::Local, test::WriteKind::Ordinary},
                                         Held{Road::OverAShare, test::WriteKind::Ordinary}),
                         [](const testing::TestParamInfo<Held>& info) {
                             return std::string(info.param.road == Road::Local ? "Local" : "OverAShare") +
                                    test::nameOf(info.param.kind);
                         });

} // namespace
