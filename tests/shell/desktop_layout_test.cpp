// The main window on a desktop whose window manager frames it once it has shown, as X desktops do.
#include "principal_fixture.h"
#include <shell/principal.h>
#include <support/deferred_deletes.h>
#include <support/patience.h>
#include <support/window_manager.h>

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
    // Where the window's inside stands (into place) once the window manager has shown and framed the
    // window and it stays put. Qt's idea of the frame around it may lag behind the desktop's for a moment;
    // the inside's place is what moves with the frame.
    static void settledPlace(Principal& principal, QPoint& place) {
        ASSERT_TRUE(test::windowManagerShows(principal));
        const auto framed = [&] { return principal.frameGeometry() != principal.geometry(); };
        ASSERT_TRUE(QTest::qWaitFor(framed, test::kPatienceMs)) << "framed by the window manager";
        for (int look = 0; look < 50; ++look) {
            place = principal.geometry().topLeft();
            QTest::qWait(300);
            if (principal.geometry().topLeft() == place && framed()) {
                break;
            }
        }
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
    ASSERT_FALSE(HasFatalFailure());
    QPoint left;
    ASSERT_NO_FATAL_FAILURE(settledPlace(first, left));
    // Moved by the user: the frame's corner where he puts it.
    first.move(200, 150);
    ASSERT_NO_FATAL_FAILURE(settledPlace(first, left));
    const QSize size = first.size();
    logOff(first);

    for (int login = 2; login <= 6; ++login) {
        SCOPED_TRACE(login);
        Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_FALSE(HasFatalFailure());
        QPoint place;
        ASSERT_NO_FATAL_FAILURE(settledPlace(principal, place));
        EXPECT_EQ(place, left) << "login " << login;
        EXPECT_EQ(principal.size(), size) << "login " << login;
        logOff(principal);
    }
}

} // namespace
