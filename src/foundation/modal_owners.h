#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

namespace dovra {

// Holds the windows that own a running loop's window (a modal dialog, a menu: its parent chain) while the
// loop runs. While a dialog waits for its user, a close that reaches one of them from outside (a timer, the
// end of something else, the test hook) is refused as the window's own would be, and the dialog comes
// forward. A menu has nothing of its own to answer: such a close dismisses it and goes on. Such a window
// deleted from outside (the end of the session, a return to the login), or hidden, first ends the loop, whose
// window answers as its own cancel (a dialog Rejected, a menu with no action), and its deletion waits until
// the guard goes, after the exec has returned: the dialog is destroyed once, by whoever made it, and the
// opener's code after the exec still runs on a live (closed) window, which goes once control is back in the
// event loop. Guards nest: a question over a dialog over a card holds the card for both.
class ModalOwnerGuard final : public QObject {
public:
    explicit ModalOwnerGuard(QWidget& window);
    ~ModalOwnerGuard() override;
    ModalOwnerGuard(const ModalOwnerGuard&) = delete;
    ModalOwnerGuard& operator=(const ModalOwnerGuard&) = delete;

    // True when the loop must not run: a window that owns the loop's window is already on its way out, or
    // every loop has been ended for the desktop's quit, which waits for their openers.
    bool refused() const;

    QWidget* window() const { return window_; }
    // Whether the loop is a menu's, which has nothing of its own to answer.
    bool menu() const { return menu_; }

    // Ends the loop as its window's cancel would, but without asking anything: hidden (a dialog Rejected).
    void endLoop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    bool menu_;
    QList<QPointer<QWidget>> owners_;
    QList<QPointer<QWidget>> held_;
};

// While a window asks its user something of its own (its question before closing), the windows that own it
// (its parent chain) wait for the answer: a close that reaches one of them is refused, and the window asking
// comes forward with its question.
class OwnersWaitForAnswer final : public QObject {
public:
    explicit OwnersWaitForAnswer(QWidget& window);
    ~OwnersWaitForAnswer() override;
    OwnersWaitForAnswer(const OwnersWaitForAnswer&) = delete;
    OwnersWaitForAnswer& operator=(const OwnersWaitForAnswer&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QList<QPointer<QWidget>> owners_;
};

// A close that reaches a window while a window waits for its user's answer (the window itself under its own
// question, or one it owns) is refused: the window waiting comes in front of him, and over it the modal
// window he answers, if another.
void refuseClose(QEvent& close, QWidget* waiting);

// How many modal loops have started since the program began: a window that asked its user something
// ran one.
int modalLoopsStarted();

} // namespace dovra
