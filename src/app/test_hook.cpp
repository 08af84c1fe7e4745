#include "test_hook.h"

#include <db/busy_wait.h>
#include <foundation/prompts.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QModelIndex>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRect>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace dovra {
namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The answer of the next file or folder choice; empty: the choice is cancelled.
QString& nextChoice() {
    static QString choice;
    return choice;
}

// The line at which the program next stops until a "go" line comes; empty: none.
QString& pauseAt() {
    static QString line;
    return line;
}

QWidget* shownWindow(const QString& name) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == name) {
        return modal;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == name) {
            return window;
        }
    }
    return nullptr;
}

class TestHook final : public QObject, public PromptHandler {
public:
    TestHook() : QObject(qApp), notifier_(STDIN_FILENO, QSocketNotifier::Read, this) {
        qApp->installEventFilter(this);
        connect(&notifier_, &QSocketNotifier::activated, this, &TestHook::read);
    }

    void showModal(QDialog& dialog) override { dialog.exec(); }
    QString chooseFile(QWidget* /*owner*/, const QString& /*filter*/, const QString& /*folder*/) override {
        return std::exchange(nextChoice(), {});
    }
    QString chooseFolder(QWidget* /*owner*/, const QString& /*title*/) override {
        return std::exchange(nextChoice(), {});
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Close && watched->isWindowType()) {
            // A close reaching a window's native window: the desktop's close box, the hook's, the program's.
            for (const QWidget* window : QApplication::topLevelWidgets()) {
                if (window->windowHandle() == watched) {
                    say(QStringLiteral("closing ") + window->objectName());
                }
            }
        }
        if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType kind = widget->windowType();
            // Of the popups, the menus, whose loop may run.
            const bool menu = qobject_cast<const QMenu*>(widget) != nullptr;
            if (widget->isWindow() && ((kind != Qt::Popup && kind != Qt::ToolTip) || menu)) {
                const QString line =
                    (type == QEvent::Show ? QStringLiteral("shown ") : QStringLiteral("hidden ")) +
                    widget->objectName();
                say(line);
                if (!pauseAt().isEmpty() && line == pauseAt()) {
                    pauseAt().clear();
                    waitForGo();
                }
            }
        }
        return false;
    }

private:
    void read() {
        if (!readBlock()) {
            notifier_.setEnabled(false);
            return;
        }
        queueLines(false);
    }

    bool readBlock() {
        char block[4096];
        const ssize_t count = ::read(STDIN_FILENO, block, sizeof block);
        if (count <= 0) {
            return false;
        }
        pending_.append(block, count);
        return true;
    }

    // Queues the commands of the whole lines read; paused, up to a "go" line, which it takes and answers
    // true for.
    bool queueLines(bool paused) {
        for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending_.left(end));
            pending_.remove(0, end + 1);
            if (paused && line == QLatin1String("go")) {
                return true;
            }
            // From the event loop: a command may open a modal window, whose own loop reads the next ones.
            QTimer::singleShot(0, this, [line] { run(line); });
        }
        return false;
    }

    // The program stands still where it is, in the middle of what it was doing, until a "go" line comes;
    // the commands read meanwhile run once it goes on.
    void waitForGo() {
        while (!queueLines(true)) {
            if (!readBlock()) {
                return;
            }
        }
        queueLines(false);
    }

    // A click of the left button in the middle of a control that is no button, such as a picture; doubled,
    // as a toolbar is double-clicked, the double click last (what it opens may run a loop of its own).
    static void press(QWidget& control, bool doubled) {
        const QPointF middle = QRectF(control.rect()).center();
        const QList<QEvent::Type> clicks =
            doubled ? QList{QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}
                    : QList{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
        for (const QEvent::Type type : clicks) {
            QMouseEvent event(type, middle, control.mapToGlobal(middle), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&control, &event);
        }
    }

    // A right click on a control, on a list's current row: the menu it opens may run a loop of its own.
    static void openMenu(QWidget& control) {
        QWidget* receiver = &control;
        QPoint at = control.rect().center();
        if (auto* view = qobject_cast<QAbstractItemView*>(&control)) {
            receiver = view->viewport();
            at = view->currentIndex().isValid() ? view->visualRect(view->currentIndex()).center()
                                                : receiver->rect().center();
        }
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, receiver->mapToGlobal(at));
        QApplication::sendEvent(receiver, &event);
    }

    // What a control shows: a message as the program holds it, else a label's, a text box's (a password's
    // as its dots) or a button's text, else whether it can be seen.
    static QString shownText(const QWidget& control) {
        if (const QVariant message = control.property("mensaje"); message.isValid()) {
            return message.toString();
        }
        if (const auto* label = qobject_cast<const QLabel*>(&control)) {
            return label->text();
        }
        if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
            return box->displayText();
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(&control);
            button && control.isVisible()) {
            return button->text();
        }
        return control.isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden");
    }

    // Whether the control takes the user's input, and a tick box or option whether it is ticked.
    static QString state(const QWidget& control) {
        QString state = control.isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
        if (const auto* button = qobject_cast<const QAbstractButton*>(&control);
            button && button->isCheckable()) {
            state += button->isChecked() ? QStringLiteral(" ticked") : QStringLiteral(" unticked");
        }
        return state;
    }

    static QString placed(const QRect& rect) {
        return QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }

    // A list row's key: the code it carries, else its text.
    static QString keyOf(const QModelIndex& index) {
        const QVariant key = index.data(Qt::UserRole);
        return key.isValid() ? key.toString() : index.data().toString();
    }

    static QModelIndex rowOf(const QAbstractItemView& view, const QString& key) {
        for (int row = 0; row < view.model()->rowCount(); ++row) {
            if (const QModelIndex index = view.model()->index(row, 0); keyOf(index) == key) {
                return index;
            }
        }
        return {};
    }

    static int firedSinceAsked(QTimer& timer) {
        static const char* const kFired = "testHookFired";
        if (!timer.property(kFired).isValid()) {
            timer.setProperty(kFired, 0);
            connect(&timer, &QTimer::timeout, &timer,
                    [&timer] { timer.setProperty(kFired, timer.property(kFired).toInt() + 1); });
        }
        return timer.property(kFired).toInt();
    }

    static void run(const QString& line) {
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const QString window = line.section(QLatin1Char(' '), 1, 1);
        const QString control = line.section(QLatin1Char(' '), 2, 2);
        const QString argument = line.section(QLatin1Char(' '), 3);
        QWidget* shown = shownWindow(window);
        QWidget* target = shown ? shown->findChild<QWidget*>(control) : nullptr;
        auto* button = qobject_cast<QAbstractButton*>(target);
        auto* box = qobject_cast<QLineEdit*>(target);
        auto* text = qobject_cast<QPlainTextEdit*>(target);
        auto* view = qobject_cast<QAbstractItemView*>(target);
        QAction* action = shown ? shown->findChild<QAction*>(control) : nullptr;
        QTimer* timer = shown ? shown->findChild<QTimer*>(control) : nullptr;
        if (command == QLatin1String("choose")) {
            nextChoice() = line.section(QLatin1Char(' '), 1);
        } else if (command == QLatin1String("pause")) {
            pauseAt() = line.section(QLatin1Char(' '), 1);
        } else if (command == QLatin1String("trigger") && action) {
            action->trigger();
        } else if (command == QLatin1String("click") && button) {
            button->click();
        } else if (command == QLatin1String("set") && box) {
            box->setText(argument);
        } else if (command == QLatin1String("set") && text) {
            text->setPlainText(argument);
        } else if (command == QLatin1String("check") && button) {
            button->setChecked(argument == QLatin1String("1"));
        } else if (command == QLatin1String("row") && view) {
            view->setCurrentIndex(view->model()->index(argument.toInt(), 0));
        } else if (command == QLatin1String("press") && target) {
            press(*target, false);
        } else if (command == QLatin1String("doubleclick") && target) {
            press(*target, true);
        } else if (command == QLatin1String("menu") && target) {
            openMenu(*target);
        } else if (command == QLatin1String("read") && target) {
            say(QStringLiteral("read ") + window + QLatin1Char(' ') + control + QLatin1Char(' ') +
                shownText(*target));
        } else if (command == QLatin1String("state") && target) {
            say(QStringLiteral("state ") + window + QLatin1Char(' ') + control + QLatin1Char(' ') +
                state(*target));
        } else if (command == QLatin1String("where") && view && !argument.isEmpty()) {
            // Where a list's row of that key is on the screen, for a click the test gives as a user does.
            const QModelIndex row = rowOf(*view, argument);
            const QString asked = window + QLatin1Char(' ') + control + QLatin1Char(' ') + argument;
            if (!row.isValid()) {
                say(QStringLiteral("missing ") + asked);
                return;
            }
            const QRect place = view->visualRect(row);
            say(QStringLiteral("where ") + asked + QLatin1Char(' ') +
                placed(QRect(view->viewport()->mapToGlobal(place.topLeft()), place.size())));
        } else if (command == QLatin1String("rows") && view) {
            // The keys of a list's rows, in their order.
            QStringList keys;
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                keys << keyOf(view->model()->index(row, 0));
            }
            say(QStringLiteral("rows ") + window + QLatin1Char(' ') + control + QLatin1Char(' ') +
                keys.join(QLatin1Char(' ')));
        } else if (command == QLatin1String("tip") && target && target->isVisible()) {
            // The tooltip of a control that can be seen, such as a picture that names what it stands for.
            say(QStringLiteral("tip ") + window + QLatin1Char(' ') + control + QLatin1Char(' ') +
                target->toolTip());
        } else if (command == QLatin1String("where") && target) {
            // Where the control is on the screen, for a click the test gives as a user does.
            say(QStringLiteral("where ") + window + QLatin1Char(' ') + control + QLatin1Char(' ') +
                placed(QRect(target->mapToGlobal(QPoint(0, 0)), target->size())));
        } else if (command == QLatin1String("down") && button) {
            // Whether a press of the pointer holds the button down, the user not having let go yet.
            say(QStringLiteral("down ") + window + QLatin1Char(' ') + control + QLatin1Char(' ') +
                (button->isDown() ? QStringLiteral("yes") : QStringLiteral("no")));
        } else if (command == QLatin1String("window") && shown && shown->windowHandle()) {
            say(QStringLiteral("window ") + window + QStringLiteral(" 0x") +
                QString::number(shown->windowHandle()->winId(), 16));
        } else if (command == QLatin1String("fired") && timer) {
            // How often a timer of the window has fired since it was first asked about.
            say(QStringLiteral("fired ") + window + QLatin1Char(' ') + control + QLatin1Char(' ') +
                QString::number(firedSinceAsked(*timer)));
        } else if (command == QLatin1String("waits")) {
            // How many of the program's waits for another's lock have run out: the screen held, counted.
            say(QStringLiteral("waits ") + QString::number(db::BusyWait::waitsRunOut()));
        } else if (command == QLatin1String("close") && shown) {
            // From outside, as the end of the session or a timer closes a window.
            shown->close();
        } else if (command == QLatin1String("closebox") && shown && shown->windowHandle()) {
            // The window manager's close box reaches the native window, which hands it to the window.
            QCloseEvent event;
            QCoreApplication::sendEvent(shown->windowHandle(), &event);
        } else {
            say(QStringLiteral("missing ") + window + QLatin1Char(' ') + control);
        }
    }

    QSocketNotifier notifier_;
    QByteArray pending_;
    ScopedPromptHandler prompts_{*this};
};

} // namespace

void installTestHook() {
    if (qEnvironmentVariableIsSet("DOVRA_TEST_HOOK")) {
        new TestHook;
    }
}

} // namespace dovra
