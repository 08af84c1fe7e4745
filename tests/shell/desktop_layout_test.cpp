// The main window on a desktop whose window manager frames it once it has shown, as X desktops do.
#include "principal_fixture.h"
#include <shell/principal.h>
#include <support/deferred_deletes.h>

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
    // Where the window's frame stands once the window manager has framed it and it stays put.
    static QPoint settledPlace(Principal& principal) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&principal));
        EXPECT_TRUE(QTest::qWaitFor([&] { return principal.frameGeometry() != principal.geometry(); }))
            << "framed by the window manager";
        QPoint place;
        do {
            place = principal.pos();
            QTest::qWait(300);
        } while (principal.pos() != place);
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
    first.move(200, 150);
    const QPoint left = settledPlace(first);
    ASSERT_EQ(left, QPoint(200, 150));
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
