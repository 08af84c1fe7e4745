#include <foundation/after_paint.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <support/patience.h>

using namespace dovra;

namespace {

class Counted : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* /*event*/) override { ++paints; }
};

// Swallows a window's paints, as a desktop that keeps the window out of sight never asks for one.
class NoPaint : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override { return event->type() == QEvent::Paint; }
};

enum class Screen { Nothing, Minimised, Shown, NeverPainted };

struct Case {
    const char* name;
    Screen screen;
    bool atOnce;
    FirstPaintWait::Ended ended;
};

// The longest the user waits for work held back until he sees a window the desktop keeps out of sight.
constexpr int kLongestWaitTheUserSeesMs = 1000;

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class AfterFirstPaint : public testing::TestWithParam<Case> {};

TEST_P(AfterFirstPaint, RunsOnceAfterTheWholeWindowPaintedOrAtOnceWithoutOne) {
    const Screen screen = GetParam().screen;
    Counted window;
    auto* inside = new Counted(&window);
    inside->setGeometry(10, 10, 50, 20);
    window.resize(200, 100);
    if (screen == Screen::Minimised) {
        window.showMinimized();
    } else if (screen != Screen::Nothing) {
        window.show();
    }
    int runs = 0;
    int paintsSeen = -1;
    FirstPaintWait told{};
    bool markPassed = false;
    bool ranAfterTheMark = false;
    QElapsedTimer waited;
    waited.start();
    afterFirstPaint([&](const FirstPaintWait& wait) {
        ++runs;
        paintsSeen = window.paints + inside->paints;
        told = wait;
        ranAfterTheMark = markPassed;
    });
    // A mark a little later than the longest wait the user sees, armed after the program's own wait: the
    // event loop runs timers in the order they fall due, however late it comes to them, so a step held no
    // longer than that runs before the mark, on any machine. A Qt timer may fall due up to a twentieth of
    // its interval late.
    QTimer mark;
    mark.setTimerType(Qt::PreciseTimer);
    mark.setSingleShot(true);
    QObject::connect(&mark, &QTimer::timeout, [&markPassed] { markPassed = true; });
    mark.start(kLongestWaitTheUserSeesMs + kLongestWaitTheUserSeesMs / 10);
    NoPaint noPaint;
    if (screen == Screen::NeverPainted) {
        // Installed after the step's watcher, so it sees the paints first and takes them.
        window.installEventFilter(&noPaint);
    }
    EXPECT_EQ(runs, GetParam().atOnce ? 1 : 0) << "run before afterFirstPaint returned";
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, dovra::test::kPatienceMs));
    if (screen == Screen::Shown) {
        EXPECT_GE(window.paints, 1);
        EXPECT_GE(inside->paints, 1);
        EXPECT_EQ(paintsSeen, window.paints + inside->paints) << "the step ran before the window had painted";
    }
    EXPECT_EQ(told.ended, GetParam().ended);
    if (screen == Screen::NeverPainted) {
        // As long as the program meant to wait, and no shorter; a loaded machine only lengthens the wait.
        EXPECT_GT(told.waitedMs, 0);
        EXPECT_LE(told.waitedMs, kLongestWaitTheUserSeesMs);
        EXPECT_GE(waited.elapsed(), told.waitedMs - 50);
        EXPECT_FALSE(ranAfterTheMark)
            << "held past the longest wait the user sees, though told " << told.waitedMs << " ms";
    } else {
        EXPECT_EQ(told.waitedMs, 0);
    }
    window.removeEventFilter(&noPaint);
    window.repaint();
    QTest::qWait(20);
    EXPECT_EQ(runs, 1) << "a later paint runs the step again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterFirstPaint,
    testing::Values(
        Case{"no window on screen", Screen::Nothing, true, FirstPaintWait::Ended::NothingOnScreen},
        Case{"only a minimised window", Screen::Minimised, true, FirstPaintWait::Ended::NothingOnScreen},
        Case{"a window on screen", Screen::Shown, false, FirstPaintWait::Ended::Painted},
        Case{"a window never painted", Screen::NeverPainted, false, FirstPaintWait::Ended::NoPaintInTime}));

} // namespace
