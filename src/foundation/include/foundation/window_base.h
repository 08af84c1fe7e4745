#pragma once

#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/title_band.h>
#include <foundation/twips.h>

#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>
#include <utility>

class QAbstractButton;
class QLabel;
class QWidget;

// What every window of the program shares, written once: its name, caption, flags, icon and fixed size
// in twips, the title band across its top, the help picture and F1 opening the page of its help key, the
// ordinary mouse pointer put back when it appears, its place over the window that opened it, and the
// windows of which only one is open at a time.
namespace dovra {

// The fixed-size dialog frame with a title and a close box: the message windows and most dialogs.
inline constexpr Qt::WindowFlags kFixedDialog = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
// A fixed-size window of its own in the task bar, which can be minimised.
inline constexpr Qt::WindowFlags kFixedWindow =
    Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
// A card a list opens, which stands over that list (showOver): the desktop keeps a dialog above the window
// it stands over, not a window of its own, so the card has a dialog's frame, which can be minimised.
inline constexpr Qt::WindowFlags kCardFrame = kFixedDialog | Qt::WindowMinimizeButtonHint;
// The access windows' frame, with the desktop's own decorations.
inline constexpr Qt::WindowFlags kAccessDialog =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

enum class Centring {
    None,
    // In the middle of the primary screen once built.
    OnLoad,
    // In the middle of its screen every time it appears.
    OnShow,
};

struct WindowSetup {
    QString name{}; // the objectName, the system's name of the window
    QString caption{};
    Qt::WindowFlags flags = kFixedDialog;
    // The fixed size; 0 leaves the window to size itself.
    int widthTwips = 0;
    int heightTwips = 0;
    // The help key whose page F1 and the help picture open; empty for none.
    QString helpKey{};
    bool deleteOnClose = false;
    bool modal = false;
    // Whether the ordinary pointer is put back each time the window appears.
    bool defaultPointerOnShow = true;
    Centring centring = Centring::None;
};

// The main window, which the shell registers as it builds it: a window that appears while no other window
// of the program is in front opens over it. Null before and after.
void setMainWindow(QWidget* window);
QWidget* mainWindow();

namespace window_frame {

void setUp(QWidget& window, const WindowSetup& setup);
// Whether the event is F1 pressed, which the window takes for its help.
bool isHelpKey(const QEvent& event, const WindowSetup& setup);
void openHelp(const WindowSetup& setup);
// On each appearance: the window stays above the window that opened it (the one in front, or else the
// main window) and, the first time, appears centred on it unless it has a place of its own; it is never
// larger than its screen's free area, nor out of it.
void shown(QWidget& window, const WindowSetup& setup);
// The help picture imgAyuda at place: a click opens the help key's page.
QLabel* addHelpPicture(QWidget& window, const QString& helpKey, const QRect& place);
// The window's cancel button: Esc presses it wherever the focus is in the window, while it can be seen
// and pressed (a control that uses Esc itself, such as a list label being edited, keeps it).
void setCancelButton(QWidget& window, QAbstractButton& button);

} // namespace window_frame

// The base of every window: WindowBase<QDialog>, WindowBase<QWidget>, WindowBase<QMainWindow>. A window
// passes its WindowSetup to the constructor and adds the band and the help picture where it has them.
template <class Base> class WindowBase : public Base {
public:
    // The title band's controls and the help picture, null where the window has none.
    QLabel* imgFondoTitulo = nullptr;
    QLabel* imgTitulo = nullptr;
    QLabel* labTitulo = nullptr;
    QLabel* imgAyuda = nullptr;

protected:
    explicit WindowBase(WindowSetup setup, QWidget* parent = nullptr)
        : Base(parent), setup_(std::move(setup)) {
        window_frame::setUp(*this, setup_);
    }

    // The band across the window's width: the title background (the resources' first unless given),
    // picture at the left and title.
    void addTitleBand(const QString& title, const QPixmap& picture = {}, const QPixmap& background = {});
    // The help picture in the window's bottom right corner, or at place.
    QLabel* addHelpPicture();
    QLabel* addHelpPicture(const QRect& place) {
        imgAyuda = window_frame::addHelpPicture(*this, setup_.helpKey, place);
        return imgAyuda;
    }
    // Whether F1 opens the help now; when not, F1 does nothing.
    virtual bool helpAvailable() const { return true; }

    bool event(QEvent* event) override {
        if (window_frame::isHelpKey(*event, setup_)) {
            event->accept();
            if (helpAvailable()) {
                window_frame::openHelp(setup_);
            }
            return true;
        }
        const bool handled = Base::event(event);
        if (event->type() == QEvent::Show) {
            window_frame::shown(*this, setup_);
        }
        return handled;
    }

private:
    WindowSetup setup_;
};

template <class Base>
void WindowBase<Base>::addTitleBand(const QString& title, const QPixmap& picture, const QPixmap& background) {
    const TitleBand band = dovra::addTitleBand(*this, setup_.widthTwips, title, picture, background);
    imgFondoTitulo = band.imgFondoTitulo;
    imgTitulo = band.imgTitulo;
    labTitulo = band.labTitulo;
}

template <class Base> QLabel* WindowBase<Base>::addHelpPicture() {
    return addHelpPicture(twipsRect(setup_.widthTwips - 480, setup_.heightTwips - 480, 360, 360));
}

// The open window of a kind of which only one is open at a time; null once it has gone.
template <class W> QPointer<W>& openWindow() {
    static QPointer<W> open;
    return open;
}

// Brings a window forward: shown, restored from the task bar, raised and active.
void bringForward(QWidget& window);

// Before a message appears: it speaks for window (or the window holding it), and stands over it, centred
// on it, the desktop keeping it directly above that window and raising the two together, whichever window
// is in front meanwhile. Where window is null, hidden or minimised, the message stands over the window in
// front, as any window does. Nothing changes hands: the message is no child of the window, and goes with
// whoever made it.
void standOver(QWidget& message, QWidget* window);

// Shows a card that a list opened, built and loaded, standing over the list (standOver): the list hands it
// only its place, and the card stays a window of its own, which outlives the list.
void showOver(QWidget& card, QWidget* list);

// Shows the one modeless window of its kind: the open one, or a new one that make() builds (nullptr when
// it does not load). The window is deleted when it closes.
template <class W, class Make> W* showSingle(Make&& make) {
    QPointer<W>& open = openWindow<W>();
    if (!open) {
        open = make();
        if (!open) {
            return nullptr;
        }
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForward(*open);
    return open;
}

// How openLoaded hands over the window it opens.
struct Opening {
    // Shown once loaded; a window that its caller shows later is handed over hidden.
    bool show = true;
    // The busy pointer from before the window is built; the ordinary one is put back when it does not
    // load (showing it puts it back when it does).
    bool busyPointer = false;
};

// Opens a window that reads its record or lists once built: a W made from args, loaded by its Cargar()
// and handed over as opening says; null when it does not load, the window then deleted.
template <class W, Opening opening = Opening{}, class... Args> W* openLoaded(Args&&... args) {
    if (opening.busyPointer) {
        setBusyPointer();
    }
    std::unique_ptr<W> window(new W(std::forward<Args>(args)...));
    if (!window->Cargar()) {
        if (opening.busyPointer) {
            setDefaultPointer();
        }
        return nullptr;
    }
    if (opening.show) {
        window->show();
    }
    return window.release();
}

// openLoaded of a card that a list opens, shown over that list (showOver).
template <class W, Opening opening = Opening{}, class... Args>
W* openLoadedOver(QWidget* list, Args&&... args) {
    W* card = openLoaded<W, Opening{.show = false, .busyPointer = opening.busyPointer}>(
        std::forward<Args>(args)...);
    if (card) {
        showOver(*card, list);
    }
    return card;
}

// showSingle of a window built from args and loaded: the open one, or a new one when it loads.
template <class W, class... Args> W* showSingleLoaded(Args&&... args) {
    return showSingle<W>(
        [&args...] { return openLoaded<W, Opening{.show = false}>(std::forward<Args>(args)...); });
}

// Shows the one modal window of its kind and returns when it closes; while one is open, brings that one
// forward instead.
template <class W, class... Args> void showSingleModal(Args&&... args) {
    QPointer<W>& open = openWindow<W>();
    if (open) {
        bringForward(*open);
        return;
    }
    W window(std::forward<Args>(args)...);
    open = &window;
    showModal(window);
}

} // namespace dovra
