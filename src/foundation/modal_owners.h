#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QDialog;
class QWidget;

namespace dovra {

// Holds the windows that own a modal dialog (its parent chain) while the dialog runs. Such a window closed
// or deleted from outside (the end of the session, a return to the login, an alert's action, a timer)
// first ends the dialog's loop, which returns Rejected, and its deletion waits until the guard goes, after
// the exec has returned: the dialog is destroyed once, by whoever made it, and the opener's code after the
// exec still runs on a live (closed) window, which goes once control is back in the event loop.
// Guards nest: a question over a dialog over a card holds the card for both.
class ModalOwnerGuard final : public QObject {
public:
    explicit ModalOwnerGuard(QDialog& dialog);
    ~ModalOwnerGuard() override;
    ModalOwnerGuard(const ModalOwnerGuard&) = delete;
    ModalOwnerGuard& operator=(const ModalOwnerGuard&) = delete;

    // True when a window that owns the dialog is already on its way out: the dialog must not be shown.
    bool ownerGoing() const;

    QDialog* dialog() const { return dialog_; }

    // Ends the dialog's loop as its close box would, but without asking anything: hidden, Rejected.
    void endDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QDialog> dialog_;
    QList<QPointer<QWidget>> owners_;
    QList<QPointer<QWidget>> held_;
};

} // namespace dovra
