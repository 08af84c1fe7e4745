#include "real_closing.h"

#include "window_walk.h"

#include <foundation/dialog_windows.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace dovra::test {
namespace {

// What the window does at once with what it was told: its posted events and timers that are due.
void settle() {
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
}

QString kindOf(const QWidget& window) {
    const QString type = QString::fromLatin1(window.metaObject()->className());
    return window.objectName().isEmpty() ? type : type + QLatin1Char(' ') + window.objectName();
}

// Whether the window offers lists and every one of them is empty: accepting it has nothing to take, and a
// picker may then leave its "Aceptar" without effect.
bool nothingToChoose(const QWidget& window) {
    bool lists = false;
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (view->window() != &window || !view->isVisible() || view->model() == nullptr) {
            continue;
        }
        if (view->model()->rowCount(view->rootIndex()) > 0) {
            return false;
        }
        lists = true;
    }
    return lists;
}

// Presses the button as the user does, with the mouse; false when it cannot be pressed now.
bool press(QDialog& dialog, const QString& name) {
    auto* button = dialog.findChild<QAbstractButton*>(name);
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) {
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
}

// Does what the user does for the way: false when the window does not offer it now.
bool goOut(QDialog& dialog, const WayOut& way) {
    switch (way.kind) {
    case WayOut::Button:
        return press(dialog, way.button);
    case WayOut::Escape: {
        QWidget* focus = dialog.focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &dialog, Qt::Key_Escape);
        return true;
    }
    case WayOut::CloseBox: {
        // As the platform hands the window manager's close to the window.
        QCloseEvent close;
        QCoreApplication::sendEvent(dialog.windowHandle(), &close);
        return true;
    }
    }
    return false;
}

} // namespace

QString WayOut::name() const {
    switch (kind) {
    case Escape:
        return QStringLiteral("Esc");
    case CloseBox:
        return QStringLiteral("close box");
    case Button:
        break;
    }
    return button;
}

QList<WayOut> waysOut(QWidget& window) {
    QList<WayOut> ways;
    for (const QAbstractButton* button : leavingButtons(window)) {
        ways << WayOut{WayOut::Button, button->objectName()};
    }
    ways << WayOut{WayOut::Escape} << WayOut{WayOut::CloseBox};
    return ways;
}

RealClosing::RealClosing(QStringList& faults) : faults_(faults) {}

RealClosing::~RealClosing() {
    qInfo().noquote() << QStringLiteral("Closed for real: %1 kinds of modal window, %2 ways out.")
                             .arg(kinds_.size())
                             .arg(taken_);
    for (const QString& line : std::as_const(notes_)) {
        qInfo().noquote() << line;
    }
}

void RealClosing::meet(QWidget& window, const QString& path) {
    const QString name = kindOf(window);
    if (isMessageWindow(window) || known_.contains(name)) {
        return;
    }
    known_.insert(name);
    kinds_ << Kind{name, path + QStringLiteral(" > ") + name, waysOut(window)};
}

bool RealClosing::take(QDialog& dialog) {
    if (taking_) {
        answer(dialog);
        return true;
    }
    if (target_ < 0 || targetTaken_ || kindOf(dialog) != kinds_[target_].name) {
        return false;
    }
    targetTaken_ = true;
    const Kind kind = kinds_[target_];
    leave(dialog, kind.ways[kind.next], kind.path);
    ++taken_;
    return true;
}

void RealClosing::reopen(int mark, const std::function<void()>& open) {
    const int outerTarget = target_;
    const bool outerTaken = targetTaken_;
    for (int kind = mark; kind < kinds_.size(); ++kind) {
        while (kinds_[kind].next < kinds_[kind].ways.size()) {
            target_ = kind;
            targetTaken_ = false;
            open();
            if (!targetTaken_) {
                notes_ << QStringLiteral("%1: not opened again for %2")
                              .arg(kinds_[kind].path, kinds_[kind].ways[kinds_[kind].next].name());
            }
            ++kinds_[kind].next;
        }
    }
    target_ = outerTarget;
    targetTaken_ = outerTaken;
}

void RealClosing::leave(QDialog& dialog, const WayOut& way, const QString& path) {
    const QString here = QStringLiteral("%1 [%2]").arg(path, way.name());
    QPointer<QDialog> shown(&dialog);
    QTimer::singleShot(0, &dialog, [&] {
        settle();
        const bool outer = std::exchange(taking_, true);
        bool offered = true;
        for (const bool yes : {false, true}) {
            answerYes_ = yes;
            asked_ = false;
            messages_ = 0;
            offered = shown && goOut(*shown, way);
            if (!offered) {
                notes_ << here + QStringLiteral(": not offered this time");
                break;
            }
            settle();
            if (!shown || !shown->isVisible()) {
                break;
            }
            if (!asked_) {
                break;
            }
        }
        if (shown && shown->isVisible()) {
            const bool emptyAccept =
                way.button.compare(QLatin1String("BotAceptar"), Qt::CaseInsensitive) == 0 &&
                nothingToChoose(*shown);
            if (offered && messages_ == 0 && !emptyAccept) {
                fault(here, QStringLiteral("the window stays open"));
            }
            // Put away as the walk puts a window away: by its close box, a question answered "No".
            answerYes_ = false;
            shown->close();
            settle();
        }
        taking_ = outer;
        if (shown && shown->isVisible()) {
            shown->hide();
        }
    });
    dialog.exec();
    if (shown && shown->isVisible()) {
        fault(here, QStringLiteral("the window is still shown once its exec() has returned"));
        shown->hide();
    }
}

// A window that appears while a way is taken: a question answered as told, a message accepted, anything
// else closed by its close box.
void RealClosing::answer(QDialog& dialog) {
    QPointer<QDialog> shown(&dialog);
    QTimer::singleShot(0, &dialog, [this, shown] {
        settle();
        if (!shown) {
            return;
        }
        if (qobject_cast<Pregunta*>(shown.data()) != nullptr) {
            asked_ = true;
            if (!(answerYes_ && press(*shown, QStringLiteral("BotSi")))) {
                press(*shown, QStringLiteral("BotNo"));
            }
        } else if (isMessageWindow(*shown)) {
            ++messages_;
            press(*shown, QStringLiteral("BotAceptar"));
        } else {
            goOut(*shown, WayOut{WayOut::CloseBox});
        }
        settle();
        if (shown && shown->isVisible()) {
            fault(kindOf(*shown), QStringLiteral("asked on the way out, it stays open"));
            shown->hide();
        }
    });
    dialog.exec();
}

void RealClosing::fault(const QString& path, const QString& text) {
    const QString line = path + QStringLiteral(": ") + text;
    if (!faults_.contains(line)) {
        faults_ << line;
    }
}

} // namespace dovra::test
