#include "modal_owners.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <algorithm>

namespace dovra {

namespace {

// Windows whose deletion a guard has held back: they are closed and go as soon as they can.
QList<QPointer<QWidget>>& goingOwners() {
    static QList<QPointer<QWidget>> going;
    return going;
}

void markGoing(QWidget* owner) {
    QList<QPointer<QWidget>>& going = goingOwners();
    going.removeAll(QPointer<QWidget>());
    if (!going.contains(owner)) {
        going.append(owner);
    }
}

} // namespace

ModalOwnerGuard::ModalOwnerGuard(QDialog& dialog) : dialog_(&dialog) {
    for (QWidget* owner = dialog.parentWidget(); owner; owner = owner->parentWidget()) {
        owners_.append(owner);
        owner->installEventFilter(this);
    }
}

ModalOwnerGuard::~ModalOwnerGuard() {
    for (const QPointer<QWidget>& owner : std::as_const(owners_)) {
        if (owner) {
            // A deletion asked from inside the dialog's loop that the loop left queued is held as well.
            QCoreApplication::sendPostedEvents(owner, QEvent::DeferredDelete);
            owner->removeEventFilter(this);
        }
    }
    // An outer guard over the same window holds it again until its own dialog has returned.
    for (const QPointer<QWidget>& owner : std::as_const(held_)) {
        if (owner) {
            owner->deleteLater();
        }
    }
}

bool ModalOwnerGuard::ownerGoing() const {
    const QList<QPointer<QWidget>>& going = goingOwners();
    return std::any_of(owners_.cbegin(), owners_.cend(),
                       [&going](const QPointer<QWidget>& owner) { return owner && going.contains(owner); });
}

bool ModalOwnerGuard::eventFilter(QObject* watched, QEvent* event) {
    auto* owner = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::DeferredDelete:
        if (!held_.contains(owner)) {
            held_.append(owner);
        }
        markGoing(owner);
        endDialog();
        return true;
    case QEvent::Hide:
        // A spontaneous hide is the desktop minimising the window, which closes nothing.
        if (!event->spontaneous() && owner->isWindow()) {
            endDialog();
        }
        return false;
    default:
        return false;
    }
}

// Hidden, not rejected: a dialog that asks before it closes must not ask a user who is not there.
void ModalOwnerGuard::endDialog() {
    if (dialog_ && dialog_->isVisible()) {
        dialog_->setResult(QDialog::Rejected);
        dialog_->hide();
    }
}

} // namespace dovra
