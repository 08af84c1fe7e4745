// The way out from the main window's side list while another workstation's long write holds the database, on
// this computer's disk and over a share, by the user's real clicks on a desktop: the "Salir" group still
// lists logging off and leaving, the lock told once where the write keeps readers out, and each of them ends
// the session or the program. Run on a virtual X screen under a window manager
// (tests/support/under_window_manager.sh); elsewhere these cases are skipped.
#include "program_run.h"
#include "real_input.h"

#include <foundation/database_texts.h>

#include <gtest/gtest.h>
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

class SideListWayOutUnderAWrite
    : public OnAWindowManager,
      public testing::WithParamInterface<std::tuple<WayOut, Road, test::WriteKind>> {
protected:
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

    db::Connection holder;
    std::unique_ptr<test::FuseShare> share;
};

TEST_P(SideListWayOutUnderAWrite, ListsItAndRunsItAtARealClick) {
    const auto& [way, road, kind] = GetParam();
    if (besideAnotherWorkstation(QStringLiteral("datos/Calidad.dat"), road == Road::OverAShare, holder, share)
            .isEmpty()) {
        GTEST_SKIP() << "no FUSE share can be mounted here";
    }
    ASSERT_TRUE(holder.isOpen());
    start();
    ASSERT_TRUE(shows(QStringLiteral("Login")));
    logIn(QStringLiteral("jlopez"), QStringLiteral("empleado"));
    ASSERT_TRUE(shows(QStringLiteral("Principal")));
    ASSERT_TRUE(waitForControl(QStringLiteral("Principal"), QStringLiteral("SAL")))
        << "the menus; " << seen();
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
    EXPECT_EQ(askAbout(QStringLiteral("rows"), QStringLiteral("Principal"), QStringLiteral("lvwSecundario")),
              QStringLiteral("SAL_CER SAL_APL"))
        << seen();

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

} // namespace
