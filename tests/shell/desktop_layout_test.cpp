// The main window on a desktop whose window manager frames it once it has shown, as X desktops do.
#include "principal_fixture.h"
#include <shell/principal.h>
#include <support/deferred_deletes.h>
#include <support/patience.h>

#include <QGuiApplication>
#include <QTest>
#include <ostream>

// A place as x,y in a failure's message.
void PrintTo(const QPoint& point, std::ostream* out) {
    *out << point.x() << ',' << point.y();
}

using namespace dovra;

namespace {

class OnADesktop : public test::PrincipalTest {
protected:
    // Where the window's inside stands once the window manager has framed the window and it stays put.
    // Qt's idea of the frame around it may lag behind the desktop's for a moment; the inside's place is
    // what moves with the frame.
    static QPoint settledPlace(Principal& principal) {
        // On a loaded two-core machine the window manager can take longer than Qt's default 5 s to show
        // and frame a window; the waits end as soon as it has.
        constexpr int kWindowManagerWaitMs = test::kPatienceMs;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&principal, kWindowManagerWaitMs));
        const auto framed = [&] { return principal.frameGeometry() != principal.geometry(); };
        EXPECT_TRUE(QTest::qWaitFor(framed, kWindowManagerWaitMs)) << "framed by the window manager";
        QPoint place;
        for (int look = 0; look < 50; ++look) {
            place = principal.geometry().topLeft();
            QTest::qWait(300);
            if (principal.geometry().topLeft() == place && framed()) {
                break;
            }
        }
        return place;
    }

    static void logOff(Principal& principal) {
        principal.CerrarSesion();
        test::flushDeferredDeletes();
        QCoreApplication::processEvents();
    }
};

TEST_F(OnADesktop, TheMainWindowOpensWhereItWasLeftAtEveryLogin) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Principal& first = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    settledPlace(first);
    // Moved by the user: the frame's corner where he puts it.
    first.move(200, 150);
    const QPoint left = settledPlace(first);
    const QSize size = first.size();
    logOff(first);

    for (int login = 2; login <= 6; ++login) {
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        EXPECT_EQ(settledPlace(principal), left) << "login " << login;
        EXPECT_EQ(principal.size(), size) << "login " << login;
        logOff(principal);
    }
}

} // namespace
