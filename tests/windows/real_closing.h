#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace dovra::test {

// A way a user leaves a modal window: one of its buttons that leave it (by objectName), Esc, or its close
// box as the window manager's close reaches the window.
struct WayOut {
    enum Kind { Button, Escape, CloseBox };
    Kind kind = Button;
    QString button{};

    QString name() const;
};

// The ways out of a window as it shows now: each button that leaves it (accept, cancel, close, leave,
// yes, no...) that can be pressed, then Esc and the close box.
QList<WayOut> waysOut(QWidget& window);

// Closes each kind of modal window a walk meets (its class and name) for real, by each of its ways out:
// the walk opens it again by what opened it, once for each way, and this runs it through its own exec(),
// as the program shows it, and leaves it that way from inside. A question the window asks on the way is
// shown the same way and answered "No", and then, when "No" kept the window open, "Sí"; a message is
// accepted. Each way must end the window's exec() with the window hidden, unless the window refused it
// with a message (a card that lacks a required value). The message windows are left to their own test:
// their buttons act on what asked them.
class RealClosing {
public:
    // Faults are added to faults, as "path: fault".
    explicit RealClosing(QStringList& faults);
    ~RealClosing();
    RealClosing(const RealClosing&) = delete;
    RealClosing& operator=(const RealClosing&) = delete;

    // A modal window the walk shows at path: the first time its kind is met, its ways out are noted.
    void meet(QWidget& window, const QString& path);
    // Whether this takes the window over: the window to be left by a way now, or one that appears while a
    // way is being taken. The window has gone when it returns true.
    bool take(QDialog& dialog);
    // The kinds met so far: what reopen starts from.
    int mark() const { return int(kinds_.size()); }
    // For each kind met since mark, calls open once for each of its ways not taken yet; open does again
    // what opened that kind's window.
    void reopen(int mark, const std::function<void()>& open);

private:
    struct Kind {
        QString name;
        QString path;
        QList<WayOut> ways;
        int next = 0;
    };

    // Runs the dialog's exec() and leaves it by way from inside, answering what it asks; faults are said
    // at path.
    void leave(QDialog& dialog, const WayOut& way, const QString& path);
    void answer(QDialog& dialog);
    void fault(const QString& path, const QString& text);

    QStringList& faults_;
    QList<Kind> kinds_;
    QSet<QString> known_;
    // The kind whose next way is being taken, and whether its window has been opened for it.
    int target_ = -1;
    bool targetTaken_ = false;
    // While a way is being taken: how to answer a question, whether one was asked, messages shown.
    bool taking_ = false;
    bool answerYes_ = false;
    bool asked_ = false;
    int messages_ = 0;
    int taken_ = 0;
    // Ways not taken: the window did not open again for them, or did not offer them.
    QStringList notes_;
};

} // namespace dovra::test
