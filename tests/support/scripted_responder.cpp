/*
 * Plays the user for the program's dialogs and its file and folder choosers. A test queues its
 * answers beforehand; each dialog shown is recorded and takes the next action, while files and
 * folders have queues of their own, all served in order. A request that finds its queue empty is
 * counted in unanswered_, and a dialog its action left open in leftOpen_; both dialogs are then
 * closed, so that the test goes on.
 */
#include <support/scripted_responder.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace dovra {

namespace {

ScriptedResponder::Shown describe(const QDialog& dialog) {
    ScriptedResponder::Shown shown;
    shown.window = dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className())
                                                 : dialog.objectName();
    shown.caption = dialog.windowTitle();
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->objectName().isEmpty()) {
            // A label's "mensaje" property, where it has one, is recorded instead of the text on
            // display.
            const QVariant message = label->property("mensaje");
            shown.texts.insert(label->objectName(), message.isValid() ? message.toString() : label->text());
        }
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->objectName().isEmpty()) {
            shown.texts.insert(button->objectName(), button->text());
        }
        // Visibility is asked relative to the dialog, so the answer does not depend on the dialog
        // itself being on screen. Check boxes have their text recorded above but are not listed as
        // buttons.
        if (!button->isVisibleTo(&dialog) || qobject_cast<const QCheckBox*>(button)) {
            continue;
        }
        shown.buttons << button->objectName();
        if (button->isEnabled()) {
            shown.enabledButtons << button->objectName();
        }
    }
    return shown;
}

void sendKey(QWidget* target, int key) {
    QKeyEvent pressEvent(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &pressEvent);
    QKeyEvent releaseEvent(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &releaseEvent);
}

} // namespace

ScriptedResponder::ScriptedResponder(Showing showing) : installed_(*this), showing_(showing) {}

ScriptedResponder::~ScriptedResponder() = default;

const ScriptedResponder::Shown& ScriptedResponder::last() const {
    if (shown_.isEmpty()) {
        ADD_FAILURE() << "no window has been shown";
        // Static, because a reference to it is returned and has to outlive the call.
        static const Shown none;
        return none;
    }
    return shown_.last();
}

void ScriptedResponder::answer(Action action) {
    actions_.enqueue(std::move(action));
}

void ScriptedResponder::answerFile(const QString& path) {
    files_.enqueue(path);
}

void ScriptedResponder::answerFolder(const QString& path) {
    folders_.enqueue(path);
}

ScriptedResponder::Action ScriptedResponder::click(const QString& button) {
    // The name is captured by value, as the action runs long after this call. A button that is
    // missing or disabled does nothing, and the dialog then counts as left open.
    return [button](QDialog& dialog) {
        if (auto* found = dialog.findChild<QAbstractButton*>(button)) {
            found->click();
        }
    };
}

ScriptedResponder::Action ScriptedResponder::closeBox() {
    return [](QDialog& dialog) { dialog.close(); };
}

ScriptedResponder::Action ScriptedResponder::press(int key) {
    return [key](QDialog& dialog) {
        // Keys go where a user's would, to the widget with the focus, or to the dialog when none
        // has it.
        QWidget* focus = dialog.focusWidget();
        sendKey(focus ? focus : &dialog, key);
    };
}

ScriptedResponder::Action ScriptedResponder::tickAndClick(const QString& checkBox, const QString& button) {
    return [checkBox, button](QDialog& dialog) {
        if (auto* box = dialog.findChild<QCheckBox*>(checkBox)) {
            box->setChecked(true);
        }
        click(button)(dialog);
    };
}

QStringList ScriptedResponder::messages() const {
    QStringList texts;
    for (const Shown& window : shown_) {
        texts << window.text(QStringLiteral("LabMensaje"));
    }
    return texts;
}

void ScriptedResponder::showModal(QDialog& dialog) {
    if (showing_ == Showing::Exec) {
        QPointer<QDialog> shown(&dialog);
        // exec() blocks, so the answer is put on a timer that fires inside its event loop. The
        // dialog can be destroyed while events are processed or the action runs, hence the guarded
        // pointer and the check before each use.
        QTimer::singleShot(0, &dialog, [this, shown] {
            QCoreApplication::processEvents();
            if (shown) {
                answerShown(*shown);
            }
            // A dialog may refuse to close; hiding it ends exec() all the same.
            if (shown && shown->isVisible()) {
                shown->hide();
            }
        });
        dialog.exec();
        return;
    }
    // Shown for real (on the offscreen platform in tests), so that keys and focus behave as for a user.
    dialog.show();
    QCoreApplication::processEvents();
    answerShown(dialog);
}

void ScriptedResponder::answerShown(QDialog& dialog) {
    // Recorded before the action runs, so it tells what the user would have seen and not what the
    // answer changed.
    shown_.append(describe(dialog));
    if (actions_.isEmpty()) {
        ++unanswered_;
        dialog.close();
        return;
    }
    // The action leaves the queue before it runs: a second dialog that it opens takes the next
    // one.
    actions_.dequeue()(dialog);
    if (dialog.isVisible()) {
        ++leftOpen_;
        dialog.close();
    }
}

QString ScriptedResponder::chooseFile(QWidget*, const QString& filter, const QString& folder) {
    fileFilters_ << filter;
    fileFolders_ << folder;
    if (files_.isEmpty()) {
        ++unanswered_;
        return {};
    }
    return files_.dequeue();
}

QString ScriptedResponder::chooseFolder(QWidget*, const QString& title) {
    folderTitles_ << title;
    if (folders_.isEmpty()) {
        ++unanswered_;
        return {};
    }
    return folders_.dequeue();
}

} // namespace dovra
