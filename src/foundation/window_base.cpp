#include <foundation/window_base.h>

#include <foundation/ayudas.h>
#include <foundation/caption_fit.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/recursos.h>

#include "screen_fit.h"
#include "window_under.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace dovra {
namespace {

void centre(QWidget& window, const QScreen* screen) {
    if (screen) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
}

QPointer<QWidget>& registeredMainWindow() {
    static QPointer<QWidget> window;
    return window;
}

// The windows of the program in the order they last came to the front, the latest last: each comes
// there when it appears and when it is activated. The desktop tells which window is active only some
// time after it has framed and focused it, so between one window closing and the next appearing (a
// question after a file chooser, an error after a question), or just after a window appears, the active
// window is the one that has gone, or none, while this order already knows the window in front.
class FrontOrder final : public QObject {
public:
    static FrontOrder& instance() {
        static auto* order = new FrontOrder;
        return *order;
    }

    // The latest window that can be seen, besides window itself.
    QWidget* latest(const QWidget& window) {
        order_.removeIf([](const QPointer<QWidget>& gone) { return gone.isNull(); });
        for (auto at = order_.crbegin(); at != order_.crend(); ++at) {
            QWidget* candidate = *at;
            if (candidate != &window && candidate->isVisible()) {
                return candidate;
            }
        }
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::WindowActivate) && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType kind = widget->windowType();
            if (widget->isWindow() && (kind == Qt::Window || kind == Qt::Dialog || kind == Qt::Sheet)) {
                order_.removeAll(widget);
                order_.append(widget);
            }
        }
        return false;
    }

private:
    FrontOrder() : QObject(qApp) { qApp->installEventFilter(this); }

    QList<QPointer<QWidget>> order_;
};

// Whether the user sees the window: shown, and not minimised to the task bar.
bool onTheScreen(const QWidget& window) {
    return window.isVisible() && !window.isMinimized();
}

// The window that window was made to stay above before it appeared (standOver), while the user sees it.
QWidget* standingOver(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    const QWindow* over = handle ? handle->transientParent() : nullptr;
    QWidget* widget = over ? QWidget::find(over->winId()) : nullptr;
    return widget && onTheScreen(*widget) ? widget : nullptr;
}

// The window that opens window: the one it was made to stand over, else its parent's, else the one in
// front, else the main window. A parent's window that has not shown yet (the login, whose load opens the
// connection assistant before the login shows) has no place of its own on the screen: centred on it, the
// window would stand at the corner.
QWidget* opener(const QWidget& window) {
    if (QWidget* over = standingOver(window)) {
        return over;
    }
    if (const QWidget* parent = window.parentWidget(); parent && parent->window()->isVisible()) {
        return parent->window();
    }
    if (QWidget* front = FrontOrder::instance().latest(window)) {
        return front;
    }
    QWidget* main = mainWindow();
    return main && main != &window && main->isVisible() ? main : nullptr;
}

// Whether window already stays above other, directly or through the windows between them.
bool staysAbove(const QWindow* window, const QWindow* other) {
    for (; window; window = window->transientParent()) {
        if (window == other) {
            return true;
        }
    }
    return false;
}

// Where the window's frame goes for the window to be centred on the opener, kept on the opener's screen.
QPoint centredOn(const QWidget& window, const QWidget& opener) {
    QRect place(opener.geometry().center() - window.rect().center(), window.size());
    if (const QScreen* screen = opener.screen()) {
        const QRect area = screen->availableGeometry();
        place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
        place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
    }
    return place.topLeft() - (window.geometry().topLeft() - window.pos());
}

void placeOverOpener(QWidget& window) {
    const QWidget* over = opener(window);
    if (!over) {
        // The first window of the program to show stands in the middle of the screen.
        if (!window.testAttribute(Qt::WA_Moved)) {
            centre(window, window.screen());
        }
        return;
    }
    QWindow* handle = window.windowHandle();
    QWindow* overHandle = over->windowHandle();
    if (handle && overHandle && !handle->transientParent() && !staysAbove(overHandle, handle)) {
        handle->setTransientParent(overHandle);
    }
    // A window placed by its own code, by the user's saved layout or by an earlier appearance keeps its
    // place.
    if (!window.testAttribute(Qt::WA_Moved)) {
        window.move(centredOn(window, *over));
    }
}

// Opens the help key's page when the picture it watches is clicked.
class HelpPictureClick final : public QObject {
public:
    HelpPictureClick(QLabel& picture, const QString& helpKey) : QObject(&picture), helpKey_(helpKey) {
        picture.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            Ayudas::MostrarAyuda(helpKey_);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString helpKey_;
};

} // namespace

void setMainWindow(QWidget* window) {
    registeredMainWindow() = window;
}

QWidget* mainWindow() {
    return registeredMainWindow();
}

namespace window_frame {

void setUp(QWidget& window, const WindowSetup& setup) {
    FrontOrder::instance();
    window.setObjectName(setup.name);
    window.setWindowTitle(setup.caption);
    window.setWindowFlags(setup.flags);
    window.setWindowIcon(programIcon());
    if (setup.widthTwips > 0) {
        window.setFixedSize(twips(setup.widthTwips), twips(setup.heightTwips));
    }
    if (setup.deleteOnClose) {
        window.setAttribute(Qt::WA_DeleteOnClose);
    }
    if (setup.modal) {
        window.setAttribute(Qt::WA_ShowModal);
    }
    if (setup.centring == Centring::OnLoad) {
        centre(window, QGuiApplication::primaryScreen());
    }
}

bool isHelpKey(const QEvent& event, const WindowSetup& setup) {
    return event.type() == QEvent::KeyPress && !setup.helpKey.isEmpty() &&
           static_cast<const QKeyEvent&>(event).key() == Qt::Key_F1;
}

void openHelp(const WindowSetup& setup) {
    Ayudas::MostrarAyuda(setup.helpKey);
}

void shown(QWidget& window, const WindowSetup& setup) {
    // A title band's title may have been given after the band was built.
    if (window.findChild<QLabel*>(QStringLiteral("imgFondoTitulo"), Qt::FindDirectChildrenOnly) != nullptr) {
        if (auto* title =
                window.findChild<QLabel*>(QStringLiteral("labTitulo"), Qt::FindDirectChildrenOnly)) {
            fitTitleBand(*title);
        }
    }
    widenCutControls(window);
    if (setup.centring == Centring::OnShow) {
        centre(window, window.screen());
    }
    if (window.isWindow() && &window != mainWindow()) {
        placeOverOpener(window);
    }
    if (window.isWindow()) {
        fitOnScreen(window, !window.property(kGrowsToItsText).toBool());
    }
    if (setup.defaultPointerOnShow) {
        setDefaultPointer();
    }
}

QLabel* addHelpPicture(QWidget& window, const QString& helpKey, const QRect& place) {
    auto* picture = new QLabel(&window);
    picture->setObjectName(QStringLiteral("imgAyuda"));
    picture->setPixmap(pngPicture(picturePath({}, QStringLiteral("ayuda"))));
    picture->setScaledContents(true);
    picture->setGeometry(place);
    picture->setToolTip(QStringLiteral(" Pulse aquí o F1 para obtener ayuda sobre esta pantalla "));
    picture->setCursor(Qt::PointingHandCursor);
    new HelpPictureClick(*picture, helpKey);
    return picture;
}

void setCancelButton(QWidget& window, QAbstractButton& button) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &button, [&window, &button] {
        if (button.isEnabled() && button.isVisibleTo(&window)) {
            button.click();
        }
    });
}

} // namespace window_frame

void standOver(QWidget& message, QWidget* window) {
    QWidget* over = window ? window->window() : nullptr;
    if (!over || over == &message || !onTheScreen(*over)) {
        return;
    }
    // The native window is made now, so that it is known to stand over the other before it appears.
    message.winId();
    QWindow* handle = message.windowHandle();
    QWindow* overHandle = over->windowHandle();
    if (handle && overHandle && !staysAbove(overHandle, handle)) {
        handle->setTransientParent(overHandle);
    }
}

void showOver(QWidget& card, QWidget* list) {
    standOver(card, list);
    card.show();
}

QWidget* windowUnder(const QWidget& window) {
    if (QWidget* over = standingOver(window); over && over != &window) {
        return over;
    }
    QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    return parent && onTheScreen(*parent) ? parent : nullptr;
}

void bringForward(QWidget& window) {
    if (!window.isVisible()) {
        window.showNormal();
    } else if (window.isMinimized()) {
        // Restored as it was before, maximised or not.
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
    window.raise();
    window.activateWindow();
}

} // namespace dovra
