// The main window's side list while another workstation's long write holds the database, on this computer's
// disk and over a share, by the user's real clicks and the window manager's resizes on a desktop. The way
// out: the "Salir" group still lists logging off and leaving, the lock told once where the write keeps
// readers out, and each of them ends the session or the program. A resize: the program lives, the list keeps
// its rows, and nothing is told or waited for; once the write has ended a click reads the group in full. Run
// on a virtual X screen under a window manager (tests/support/under_window_manager.sh); elsewhere these cases
// are skipped.
#include "program_run.h"
#include "real_input.h"

#include <foundation/database_texts.h>

#include <QElapsedTimer>
#include <QSize>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using dovra::apptest::OnAWindowManager;
namespace db = dovra::db;
namespace test = dovra::test;

enum class Road { Local, OverAShare };

void PrintTo(Road road, std::ostream* out) {
    *out << (road == Road::Local ? "Local" : "OverAShare");
}

// A way out of the side list: its code, and whether the program ends on it.
struct WayOut {
    const char* name;
    const char* code;
    bool ends;
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

// The program on a copy of the sample database beside another workstation, the user logged in.
class SideListOnADesktop : public OnAWindowManager {
protected:
    // Started and logged in as an employee, on the disk or over a share; false (the case skipped) when no
    // share can be mounted here.
    bool startBesideAnotherWorkstation(Road road) {
        if (besideAnotherWorkstation(QStringLiteral("datos/Calidad.dat"), road == Road::OverAShare, holder,
                                     share)
                .isEmpty()) {
            return false;
        }
        EXPECT_TRUE(holder.isOpen());
        start();
        EXPECT_TRUE(shows(QStringLiteral("Login")));
        logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
        EXPECT_TRUE(shows(QStringLiteral("Principal")));
        EXPECT_TRUE(waitForControl(QStringLiteral("Principal"), QStringLiteral("SAL")))
            << "the menus; " << seen();
        return true;
    }

    // The place of the side column's group picture that names the group, among the pictures shown.
    QString groupPicture(const QString& caption) {
        for (int place = 0; place < 14; ++place) {
            const QString picture = QStringLiteral("imgMenu(%1)").arg(place);
            if (askAbout(QStringLiteral("tip"), QStringLiteral("Principal"), picture) == caption) {
                return picture;
            }
        }
        return {};
    }

    QString sideListRows() {
        return askAbout(QStringLiteral("rows"), QStringLiteral("Principal"), QStringLiteral("lvwSecundario"))
            .value_or(QStringLiteral("(not shown)"));
    }

    db::Connection holder;
    std::unique_ptr<test::FuseShare> share;
};

class SideListWayOutUnderAWrite
    : public SideListOnADesktop,
      public testing::WithParamInterface<std::tuple<WayOut, Road, test::WriteKind>> {};

TEST_P(SideListWayOutUnderAWrite, ListsItAndRunsItAtARealClick) {
    const auto& [way, road, kind] = GetParam();
    if (!startBesideAnotherWorkstation(road)) {
        GTEST_SKIP() << "no FUSE share can be mounted here";
    }
    ASSERT_FALSE(HasFailure());
    const QString group = groupPicture(QStringLiteral("Salir"));
    ASSERT_FALSE(group.isEmpty()) << "the group is offered; " << seen();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(test::holdWrite(holder, kind).ok());

    ASSERT_TRUE(clickOn(QStringLiteral("Principal"), group));
    if (kind == test::WriteKind::Exclusive) {
        ASSERT_TRUE(shows(QStringLiteral("Error")));
        EXPECT_EQ(askAbout(QStringLiteral("read"), QStringLiteral("Error"), QStringLiteral("LabMensaje")),
                  dovra::DatabaseTexts::lockConflict());
        ASSERT_TRUE(clickOn(QStringLiteral("Error"), QStringLiteral("BotAceptar")));
        ASSERT_TRUE(waitFor(QStringLiteral("hidden Error"))) << seen();
    }
    ASSERT_TRUE(settled());
    EXPECT_EQ(seen_.count(QStringLiteral("shown Error")), kind == test::WriteKind::Exclusive ? 1 : 0)
        << "the lock told once, where it kept the read out; " << seen();
    EXPECT_EQ(sideListRows(), QStringLiteral("SAL_CER SAL_APL")) << seen();

    ASSERT_TRUE(clickOn(QStringLiteral("Principal"),
                        QStringLiteral("lvwSecundario ") + QString::fromLatin1(way.code)));
    if (way.ends) {
        ASSERT_TRUE(process_.waitForFinished(test::kPatienceMs)) << "ended under the write; " << seen();
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process_.exitCode(), 0);
    } else {
        ASSERT_TRUE(waitFor(QStringLiteral("hidden Principal"))) << "the session ended; " << seen();
        if (kind == test::WriteKind::Exclusive) {
            // The login's own opening of the file tells a write that keeps readers out, as at any start.
            ASSERT_TRUE(waitFor(QStringLiteral("shown Error"))) << seen();
            EXPECT_EQ(askAbout(QStringLiteral("read"), QStringLiteral("Error"), QStringLiteral("LabMensaje")),
                      dovra::DatabaseTexts::lockConflict());
            send(QStringLiteral("click Error BotAceptar"));
        }
        ASSERT_TRUE(waitFor(QStringLiteral("shown Login"))) << seen();
    }
    test::releaseWrite(holder);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, SideListWayOutUnderAWrite,
    testing::Combine(testing::Values(WayOut{"LogOff", "SAL_CER", false}, WayOut{"Exit", "SAL_APL", true}),
                     testing::Values(Road::Local, Road::OverAShare), testing::ValuesIn(test::kWriteKinds)),
    [](const testing::TestParamInfo<std::tuple<WayOut, Road, test::WriteKind>>& info) {
        return std::string(std::get<WayOut>(info.param).name) +
               (std::get<Road>(info.param) == Road::Local ? "Local" : "OverAShare") +
               test::nameOf(std::get<test::WriteKind>(info.param));
    });

// The window manager resizes the main window, in a burst of sizes, then maximizes and restores it, while
// another workstation holds its write; every message the program might show is answered, as a user
// answers it.
class SideListResizeUnderAWrite : public SideListOnADesktop,
                                  public testing::WithParamInterface<std::tuple<Road, test::WriteKind>> {
protected:
    // The main window's client area on the screen (x, y, width, height), below its title bar.
    QList<int> clientArea() { return placeOf(QStringLiteral("Principal"), QStringLiteral("centro")); }

    // Waits until the program has the main window's client area as wide as `fits` accepts, answering
    // meanwhile every message the program shows, as the user does (counted in answered). Its questions about
    // the place are left out of what the program is seen to write.
    bool widthComes(const std::function<bool(int)>& fits) {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const QList<int> area = clientArea();
            if (area.size() == 4) {
                seen_.removeLast();
            }
            if (dovra::apptest::shownWindows(seen_).contains(QStringLiteral("Error"))) {
                send(QStringLiteral("click Error BotAceptar"));
                if (!waitFor(QStringLiteral("hidden Error"))) {
                    return false;
                }
                ++answered;
                continue;
            }
            if (area.size() == 4 && fits(area[2])) {
                return true;
            }
            if (process_.state() != QProcess::Running || waited.elapsed() > test::kPatienceMs) {
                return false;
            }
            QThread::msleep(50);
        }
    }

    // Asks the window manager to maximize the window, or to restore it.
    static ::testing::AssertionResult maximize(const QString& window, bool maximized) {
        QProcess wmctrl;
        wmctrl.start(QStringLiteral("wmctrl"),
                     {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"),
                      (maximized ? QStringLiteral("add") : QStringLiteral("remove")) +
                          QStringLiteral(",maximized_vert,maximized_horz")});
        if (!wmctrl.waitForFinished(test::kPatienceMs) || wmctrl.exitStatus() != QProcess::NormalExit ||
            wmctrl.exitCode() != 0) {
            return ::testing::AssertionFailure()
                   << "wmctrl failed: " << wmctrl.readAllStandardError().toStdString();
        }
        return ::testing::AssertionSuccess();
    }

    int answered = 0; // the messages answered while waiting for a size
};

TEST_P(SideListResizeUnderAWrite, KeepsTheProgramAndTheRows) {
    const auto& [road, kind] = GetParam();
    if (!startBesideAnotherWorkstation(road)) {
        GTEST_SKIP() << "no FUSE share can be mounted here";
    }
    ASSERT_FALSE(HasFailure());
    const QString group = groupPicture(QStringLiteral("Salir"));
    ASSERT_FALSE(group.isEmpty()) << "the group is offered; " << seen();
    ASSERT_TRUE(clickOn(QStringLiteral("Principal"), group));
    ASSERT_TRUE(settled());
    ASSERT_EQ(sideListRows(), QStringLiteral("SAL_CER SAL_APL")) << seen();
    const std::optional<QString> window = askAbout(QStringLiteral("window"), QStringLiteral("Principal"));
    ASSERT_TRUE(window) << seen();
    const int waits = waitsRunOut();
    const qsizetype from = seen_.size();
    ASSERT_TRUE(test::holdWrite(holder, kind).ok());

    const QList<QSize> burst = {{700, 520}, {760, 560}, {820, 600}, {880, 640}, {640, 480}, {900, 660}};
    for (const QSize& size : burst) {
        ASSERT_TRUE(dovra::apptest::xdotool({QStringLiteral("windowsize"), *window,
                                             QString::number(size.width()), QString::number(size.height())}));
    }
    ASSERT_TRUE(widthComes([](int width) { return width == 900; })) << "the last size; " << seen();
    ASSERT_TRUE(maximize(*window, true));
    ASSERT_TRUE(widthComes([](int width) { return width > 1200; })) << "maximized; " << seen();
    ASSERT_TRUE(maximize(*window, false));
    ASSERT_TRUE(widthComes([](int width) { return width < 1000; })) << "restored; " << seen();
    ASSERT_TRUE(settled()) << "the program ended; " << seen();

    EXPECT_EQ(answered, 0) << "nothing told of a resize; " << seen();
    EXPECT_FALSE(seen_.mid(from).contains(QStringLiteral("shown Error"))) << seen();
    EXPECT_EQ(waitsRunOut(), waits) << "no wait for the write ran out";
    EXPECT_EQ(sideListRows(), QStringLiteral("SAL_CER SAL_APL")) << "the rows shown stay; " << seen();

    test::releaseWrite(holder);
    ASSERT_TRUE(clickOn(QStringLiteral("Principal"), group));
    ASSERT_TRUE(settled());
    EXPECT_EQ(sideListRows(), QStringLiteral("SAL_CER SAL_APL")) << "read in full; " << seen();
    EXPECT_FALSE(seen_.mid(from).contains(QStringLiteral("shown Error"))) << seen();
}

INSTANTIATE_TEST_SUITE_P(Writes, SideListResizeUnderAWrite,
                         testing::Combine(testing::Values(Road::Local, Road::OverAShare),
                                          testing::ValuesIn(test::kWriteKinds)),
                         [](const testing::TestParamInfo<std::tuple<Road, test::WriteKind>>& info) {
                             return std::string(std::get<Road>(info.param) == Road::Local ? "Local"
                                                                                          : "OverAShare") +
                                    test::nameOf(std::get<test::WriteKind>(info.param));
                         });

} // namespace
