#include "screen_fit.h"

#include <QDialog>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace dovra {
namespace {

const QString kFrameWatch = QStringLiteral("dovraFrameWatch");

// Whether the desktop puts a frame with a title bar around the window.
bool framed(const QWidget& window) {
    const Qt::WindowFlags flags = window.windowFlags();
    const Qt::WindowType type = window.windowType();
    return (type == Qt::Window || type == Qt::Dialog) &&
           !(flags & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint));
}

// The frame around the window: the desktop's once it is known, else the room a title bar and a border
// take in this style.
QMargins frameOf(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    const QMargins known(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (!known.isNull() || !framed(window)) {
        return known;
    }
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    return {border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + border, border, border};
}

bool frameKnown(const QWidget& window) {
    return window.frameGeometry() != window.geometry();
}

// Fits the window, standing with its top left corner (frame left out) at from, within its screen's free area.
void fitWithin(QWidget& window, bool shrink, const QPoint& from) {
    const QScreen* screen = window.screen();
    if (!screen || window.isMaximized() || window.isMinimized() || window.isFullScreen()) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize room = (area.size() - frameSize).expandedTo(QSize(1, 1));
    const QSize fitted = window.size().boundedTo(room);
    if (shrink && fitted != window.size()) {
        window.setMinimumSize(window.minimumSize().boundedTo(fitted));
        window.resize(fitted);
    }
    const QRect outer = QRect(from, window.size()).marginsAdded(frame);
    QRect place = outer;
    place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
    place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
    const QPoint to = from + (place.topLeft() - outer.topLeft());
    if (to != window.geometry().topLeft()) {
        window.move(window.pos() + (to - window.geometry().topLeft()));
    }
}

// Whether the program chose the window's place (its own code, a saved layout, a dialog centred on its
// owner), rather than leaving it to the desktop.
bool placedByTheProgram(const QWidget& window) {
    return window.testAttribute(Qt::WA_Moved) || qobject_cast<const QDialog*>(&window) != nullptr;
}

// Fits the window again the first time it moves or changes size with its frame known, then goes; it goes
// too when the window hides unframed. A window the program placed is fitted from the place it was given
// when the desktop's notice tells another: the window manager takes a window into a frame first made at the
// screen's corner and only then moves the frame where the window was asked to stand, and a notice read in
// between tells the corner. Fitting that place would move the window there for good.
class FrameWatch final : public QObject {
public:
    FrameWatch(QWidget& window, bool shrink) : QObject(&window), window_(window), shrink_(shrink) {
        setObjectName(kFrameWatch);
        window.installEventFilter(this);
        remember();
    }

    // Keeps the window's present place as the one to fit from.
    void remember() { asked_ = window_.geometry().topLeft(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &window_ && type == QEvent::Move && !event->spontaneous()) {
            // Moved by the program: the place it was given now.
            remember();
        }
        if (watched == &window_ && (type == QEvent::Move || type == QEvent::Resize) && frameKnown(window_)) {
            window_.removeEventFilter(this);
            deleteLater();
            fitWithin(window_, shrink_, trustedPlace());
        } else if (watched == &window_ && type == QEvent::Hide) {
            window_.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    // Where the window stands: where the desktop's notice tells when the program left the place to the
    // desktop or the notice tells the place asked (the window's own, or its frame's for a place given
    // before the window was made), else the place asked.
    QPoint trustedPlace() const {
        const QPoint told = window_.geometry().topLeft();
        const QMargins frame = frameOf(window_);
        const bool asAsked = told == asked_ || told == asked_ + QPoint(frame.left(), frame.top());
        return !placedByTheProgram(window_) || asAsked ? told : asked_;
    }

    QWidget& window_;
    bool shrink_;
    QPoint asked_;
};

} // namespace

void fitOnScreen(QWidget& window, bool shrink) {
    fitWithin(window, shrink, window.geometry().topLeft());
    if (frameKnown(window) || !framed(window)) {
        return;
    }
    // Only a frame watch goes by that name.
    if (auto* watch = window.findChild<QObject*>(kFrameWatch, Qt::FindDirectChildrenOnly)) {
        static_cast<FrameWatch*>(watch)->remember();
    } else {
        new FrameWatch(window, shrink);
    }
}

} // namespace dovra
