// The agenda's day, week and month views on a desktop, opened from the main window's menu: each closes, once,
// at its own exit button, at Esc and at the window manager's close box; and a view closed while an annotation
// it opened holds a change leaves that annotation open with its change, asked about at its own close. Run on
// a virtual X screen under a window manager (tests/support/under_window_manager.sh); elsewhere these cases
// are skipped.
#include "program_run.h"
#include "real_input.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using dovra::apptest::OnAWindowManager;
namespace test = dovra::test;

struct View {
    const char* code;
    const char* window;
};

void PrintTo(const View& view, std::ostream* out) {
    *out << view.window;
}

enum class Way { ItsButton, Esc, CloseBox };

void PrintTo(Way way, std::ostream* out) {
    *out << (way == Way::ItsButton ? "ItsButton" : way == Way::Esc ? "Esc" : "CloseBox");
}

const View kViews[] = {
    {"AGE_DIA", "AgendaDiaria"}, {"AGE_SEM", "AgendaSemanal"}, {"AGE_MES", "AgendaMensual"}};

class AgendaViewOnADesktop : public OnAWindowManager {
protected:
    // Logged in as the administrator on the sample company, the view opened from the menu and active.
    void openView(const View& view) {
        ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("admin"), QStringLiteral("admin")));
        ASSERT_TRUE(waitForControl(QStringLiteral("Principal"), QStringLiteral("SAL")))
            << "the menus; " << seen();
        send(QStringLiteral("trigger Principal ") + QString::fromLatin1(view.code));
        ASSERT_TRUE(shows(QString::fromLatin1(view.window), test::Shown::active));
    }

    // Asks the window manager to close the window, as its close box does.
    ::testing::AssertionResult closeBox(const QString& window) {
        const std::optional<QString> id = askAbout(QStringLiteral("window"), window);
        if (!id) {
            return ::testing::AssertionFailure() << window.toStdString() << " is not shown; " << seen();
        }
        QProcess wmctrl;
        wmctrl.start(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), *id});
        if (!wmctrl.waitForFinished(test::kPatienceMs) || wmctrl.exitCode() != 0) {
            return ::testing::AssertionFailure() << "wmctrl failed; " << seen();
        }
        return ::testing::AssertionSuccess();
    }
};

class ViewClosed : public AgendaViewOnADesktop, public testing::WithParamInterface<std::tuple<View, Way>> {};

TEST_P(ViewClosed, ClosesOnce) {
    const auto& [view, way] = GetParam();
    ASSERT_NO_FATAL_FAILURE(openView(view));
    const QString window = QString::fromLatin1(view.window);
    switch (way) {
    case Way::ItsButton:
        ASSERT_TRUE(clickOn(window, QStringLiteral("BotCancelar")));
        break;
    case Way::Esc:
        ASSERT_TRUE(dovra::apptest::pressKey("Escape"));
        break;
    case Way::CloseBox:
        ASSERT_TRUE(closeBox(window));
        break;
    }
    ASSERT_TRUE(waitFor(QStringLiteral("hidden ") + window)) << seen();
    ASSERT_TRUE(settled());
    EXPECT_EQ(seen_.count(QStringLiteral("hidden ") + window), 1) << "closed once; " << seen();
    EXPECT_FALSE(dovra::apptest::shownWindows(seen_).contains(window)) << seen();
    EXPECT_TRUE(dovra::apptest::shownWindows(seen_).contains(QStringLiteral("Principal"))) << seen();
}

INSTANTIATE_TEST_SUITE_P(Agenda, ViewClosed,
                         testing::Combine(testing::ValuesIn(kViews),
                                          testing::Values(Way::ItsButton, Way::Esc, Way::CloseBox)),
                         [](const testing::TestParamInfo<std::tuple<View, Way>>& info) {
                             const Way way = std::get<Way>(info.param);
                             return std::string(std::get<View>(info.param).window) +
                                    (way == Way::ItsButton ? "ItsButton"
                                     : way == Way::Esc     ? "Esc"
                                                           : "CloseBox");
                         });

// A view closed while a new annotation it opened holds a typed description: the annotation stays open, and
// its own close asks about the change; Cancelar keeps it there.
TEST_F(AgendaViewOnADesktop, AClosedViewLeavesItsAnnotationWithItsChange) {
    ASSERT_NO_FATAL_FAILURE(openView(kViews[1]));
    ASSERT_TRUE(clickOn(QStringLiteral("AgendaSemanal"), QStringLiteral("botNuevo")));
    ASSERT_TRUE(shows(QStringLiteral("DetalleAnotacion")));
    send(QStringLiteral("set DetalleAnotacion txtDescripcion Reunión sin grabar"));
    ASSERT_TRUE(closeBox(QStringLiteral("AgendaSemanal")));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden AgendaSemanal"))) << seen();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(dovra::apptest::shownWindows(seen_).contains(QStringLiteral("DetalleAnotacion")))
        << "the annotation stays open; " << seen();

    ASSERT_TRUE(closeBox(QStringLiteral("DetalleAnotacion")));
    ASSERT_TRUE(shows(QStringLiteral("Pregunta"))) << "the change is asked about; " << seen();
    ASSERT_TRUE(closeBox(QStringLiteral("DetalleAnotacion")));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(dovra::apptest::shownWindows(seen_).contains(QStringLiteral("DetalleAnotacion")))
        << "its close box under its question leaves it; " << seen();
    send(QStringLiteral("click Pregunta BotCancelar"));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden Pregunta"))) << seen();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(dovra::apptest::shownWindows(seen_).contains(QStringLiteral("DetalleAnotacion"))) << seen();
    ASSERT_TRUE(closeBox(QStringLiteral("DetalleAnotacion")));
    ASSERT_TRUE(shows(QStringLiteral("Pregunta"))) << "the change is still there; " << seen();
    send(QStringLiteral("click Pregunta BotNo"));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden DetalleAnotacion"))) << seen();
}

} // namespace
