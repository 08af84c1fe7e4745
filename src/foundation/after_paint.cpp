#include <foundation/after_paint.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace dovra {
namespace {

// Holds the step until the first paint of a window it watches, or until its patience runs out.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> step) : step_(std::move(step)) {
        QTimer::singleShot(kLongestPaintWaitMs, this, [this] { release(); });
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint && step_) {
            // Posted: the window's other widgets paint, and the window reaches the screen, first.
            QTimer::singleShot(0, qApp, std::exchange(step_, {}));
            deleteLater();
        }
        return false;
    }

private:
    void release() {
        if (step_) {
            std::exchange(step_, {})();
        }
        deleteLater();
    }

    std::function<void()> step_;
};

} // namespace

void afterFirstPaint(std::function<void()> step) {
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
        step();
        return;
    }
    auto* watcher = new FirstPaint(std::move(step));
    for (QWidget* window : onScreen) {
        window->installEventFilter(watcher);
    }
}

} // namespace dovra
