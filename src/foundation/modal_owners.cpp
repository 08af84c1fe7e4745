#include "modal_owners.h"

#include <foundation/prompts.h>
#include <foundation/window_base.h>
#include <foundation/window_list.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace dovra {

namespace {

// Windows whose deletion a guard has held back: they are closed and go as soon as they can.
WindowList& goingOwners() {
    static WindowList going;
    return going;
}

// The guards of the modal loops that run now, the outermost first.
QList<ModalOwnerGuard*>& runningGuards() {
    static QList<ModalOwnerGuard*> running;
    return running;
}

int& loopsStarted() {
    static int started = 0;
    return started;
}

// While above zero, the desktop's quit has ended every loop and waits for their openers: no new loop runs.
int& loopsRefused() {
    static int refused = 0;
    return refused;
}

// What waits for every modal loop to have returned.
std::vector<std::function<void()>>& waitingForLoops() {
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

// From the event loop, where the last loop's opener has finished with what its dialog answered: each is
// run unless another loop started meanwhile, which it waits for in turn.
void runWaitingSoon() {
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        for (std::function<void()>& then : std::exchange(waitingForLoops(), {})) {
            afterModalLoops(std::move(then));
        }
    });
}

// Asks again for the deletion a guard took while its dialog ran. Not by deleteLater(): Qt drops a second
// deferred deletion of an object whose first was delivered while the object still has other events waiting,
// and the window would stay for ever. A stand-in carries it instead: it goes under the same rules (once
// control is back in the loop the deletion was asked from), and as it goes it hands the window its deletion
// as its own would come, so that a guard still holding the window (a dialog further out) takes it again.
void deleteOnceBackInItsLoop(QWidget* owner) {
    auto* standIn = new QObject;
    QObject::connect(standIn, &QObject::destroyed, owner, [owner] {
        QDeferredDeleteEvent deletion;
        QCoreApplication::sendEvent(owner, &deletion);
    });
    standIn->deleteLater();
}

// The windows that own window, its parent chain, each watched by filter.
QList<QPointer<QWidget>> watchOwners(const QWidget& window, QObject& filter) {
    QList<QPointer<QWidget>> owners;
    for (QWidget* owner = window.parentWidget(); owner; owner = owner->parentWidget()) {
        owners.append(owner);
        owner->installEventFilter(&filter);
    }
    return owners;
}

void unwatch(const QList<QPointer<QWidget>>& owners, QObject& filter) {
    for (const QPointer<QWidget>& owner : owners) {
        if (owner) {
            owner->removeEventFilter(&filter);
        }
    }
}

} // namespace

void refuseClose(QEvent& close, QWidget* waiting) {
    close.ignore();
    QWidget* answered = modalLoopShown();
    for (QWidget* window : {waiting, answered}) {
        if (window && window->isVisible() && window->windowType() != Qt::Popup) {
            bringForward(*window);
        }
    }
}

ModalOwnerGuard::ModalOwnerGuard(QWidget& window)
    : window_(&window), menu_(window.windowType() == Qt::Popup) {
    ++loopsStarted();
    runningGuards().append(this);
    owners_ = watchOwners(window, *this);
}

ModalOwnerGuard::~ModalOwnerGuard() {
    runningGuards().removeOne(this);
    if (runningGuards().isEmpty() && !waitingForLoops().empty()) {
        runWaitingSoon();
    }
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
            deleteOnceBackInItsLoop(owner);
        }
    }
}

bool ModalOwnerGuard::refused() const {
    if (loopsRefused() > 0) {
        return true;
    }
    const WindowList& going = goingOwners();
    return std::any_of(owners_.cbegin(), owners_.cend(),
                       [&going](const QPointer<QWidget>& owner) { return going.contains(owner); });
}

bool ModalOwnerGuard::eventFilter(QObject* watched, QEvent* event) {
    auto* owner = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Close:
        // A menu is dismissed, and the close goes on. A loop whose window is hidden has had its answer, or
        // has been ended: nothing waits for the user.
        if (menu_) {
            endLoop();
            return false;
        }
        if (!window_ || !window_->isVisible()) {
            return false;
        }
        refuseClose(*event, window_);
        return true;
    case QEvent::DeferredDelete:
        if (!held_.contains(owner)) {
            held_.append(owner);
        }
        goingOwners().add(owner);
        endLoop();
        return true;
    case QEvent::Hide:
        // A spontaneous hide is the desktop minimising the window, which closes nothing.
        if (!event->spontaneous() && owner->isWindow()) {
            endLoop();
        }
        return false;
    default:
        return false;
    }
}

// Hidden, not rejected: a dialog that asks before it closes must not ask a user who is not there. A menu
// hidden ends its loop with no action chosen.
void ModalOwnerGuard::endLoop() {
    if (window_ && window_->isVisible()) {
        if (auto* dialog = qobject_cast<QDialog*>(window_.data())) {
            dialog->setResult(QDialog::Rejected);
        }
        window_->hide();
    }
}

OwnersWaitForAnswer::OwnersWaitForAnswer(QWidget& window) : window_(&window) {
    owners_ = watchOwners(window, *this);
}

OwnersWaitForAnswer::~OwnersWaitForAnswer() {
    unwatch(owners_, *this);
}

bool OwnersWaitForAnswer::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() != QEvent::Close) {
        return false;
    }
    refuseClose(*event, window_);
    return true;
}

QWidget* modalLoopShown() {
    const QList<ModalOwnerGuard*>& running = runningGuards();
    for (auto guard = running.crbegin(); guard != running.crend(); ++guard) {
        if (QWidget* window = (*guard)->window();
            window && window->isVisible() && window->windowType() != Qt::Popup) {
            return window;
        }
    }
    return nullptr;
}

int modalLoopsStarted() {
    return loopsStarted();
}

bool modalLoopRunning() {
    return !runningGuards().isEmpty();
}

bool modalWindowLoopRunning() {
    const QList<ModalOwnerGuard*>& running = runningGuards();
    return std::any_of(running.cbegin(), running.cend(),
                       [](const ModalOwnerGuard* guard) { return !guard->menu(); });
}

void endModalLoops() {
    const QList<ModalOwnerGuard*> running = runningGuards();
    for (auto guard = running.crbegin(); guard != running.crend(); ++guard) {
        if (runningGuards().contains(*guard)) {
            (*guard)->endLoop();
        }
    }
}

void endModalLoopsThen(std::function<void()> then) {
    ++loopsRefused();
    endModalLoops();
    afterModalLoops([then = std::move(then)] {
        --loopsRefused();
        then();
    });
}

void afterModalLoops(std::function<void()> then) {
    if (!modalLoopRunning()) {
        then();
        return;
    }
    waitingForLoops().push_back(std::move(then));
}

} // namespace dovra
