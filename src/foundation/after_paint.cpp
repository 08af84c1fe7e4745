#include <foundation/after_paint.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace dovra {
namespace {

using Step = std::function<void(const FirstPaintWait&)>;

// Holds the step until the first paint of a window it watches, or until its patience runs out.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(Step step) : step_(std::move(step)) {
        patience_.setSingleShot(true);
        patience_.setInterval(kLongestPaintWaitMs);
        connect(&patience_, &QTimer::timeout, this, [this] { release(); });
        patience_.start();
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint && step_) {
            // Posted: the window's other widgets paint, and the window reaches the screen, first.
            QTimer::singleShot(0, qApp, [step = std::exchange(step_, {})] {
                step({FirstPaintWait::Ended::Painted, 0});
            });
            deleteLater();
        }
        return false;
    }

private:
    void release() {
        if (step_) {
            std::exchange(step_, {})({FirstPaintWait::Ended::NoPaintInTime, patience_.interval()});
        }
        deleteLater();
    }

    Step step_;
    QTimer patience_;
};

} // namespace

void afterFirstPaint(std::function<void()> step) {
    if (step) {
        afterFirstPaint([step = std::move(step)](const FirstPaintWait&) { step(); });
    }
}

void afterFirstPaint(Step step) {
    if (!step) {
        return;
    }
    QList<QWidget*> onScreen;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized()) {
            onScreen << window;
        }
    }
    if (onScreen.isEmpty()) {
        step({});
        return;
    }
    auto* watcher = new FirstPaint(std::move(step));
    for (QWidget* window : onScreen) {
        window->installEventFilter(watcher);
    }
}

} // namespace dovra
