#include <foundation/closing_question.h>

#include <foundation/answer.h>
#include <foundation/ficheros.h>
#include <foundation/window_base.h>

#include "modal_owners.h"
#include "window_under.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <utility>

namespace dovra {
namespace {

class ClosingQuestion final : public QObject {
public:
    ClosingQuestion(QWidget& window, std::function<bool()> ask) : QObject(&window), ask_(std::move(ask)) {
        setObjectName(name());
    }

    static QString name() { return QStringLiteral("closingQuestion"); }

    static ClosingQuestion* of(QWidget& window) {
        return window.findChild<ClosingQuestion*>(name(), Qt::FindDirectChildrenOnly);
    }

    std::function<bool()> ask_;
    bool answered_ = false;
    bool asking_ = false;

protected:
    // The window's native window, while the question is up: every close that reaches it is refused.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::Close || !asking_) {
            return false;
        }
        refuseClose(*event, qobject_cast<QWidget*>(parent()));
        return true;
    }
};

// While the window's question is up, a close of it is refused, whichever road it takes. The desktop's close
// box, the program's close() and the test hook's reach the native window first; there, while the close
// that asked still runs, Qt would take the window off the screen without asking the window itself (its
// close event never comes, as the window is closing already), and the window would be left hidden with
// its change after the answer.
class RefusedWhileAsked {
public:
    RefusedWhileAsked(QWidget& window, ClosingQuestion& question)
        : native_(window.windowHandle()), question_(&question) {
        question.asking_ = true;
        if (native_) {
            native_->installEventFilter(&question);
        }
    }
    ~RefusedWhileAsked() {
        if (!question_) {
            return; // gone with its window
        }
        question_->asking_ = false;
        if (native_) {
            native_->removeEventFilter(question_);
        }
    }
    RefusedWhileAsked(const RefusedWhileAsked&) = delete;
    RefusedWhileAsked& operator=(const RefusedWhileAsked&) = delete;

private:
    QPointer<QWindow> native_;
    QPointer<ClosingQuestion> question_;
};

// Closes that ask nothing: while it is above zero, a window closes without its question, dropping what it
// had not saved.
int& closesWithoutQuestions() {
    static int silenced = 0;
    return silenced;
}

// Once the question is answered, the window it leaves is the active one: the window asked while it stays
// open, else the window it stood over, once its close has gone through (after the close that asked, as
// control is back in an event loop). Left to the desktop, which sees the question go and then the window,
// the keyboard went to a window behind (openbox, as the two raced, often to the list behind a course).
void activateWhatTheAnswerLeaves(QWidget& window) {
    const QPointer<QWidget> asked(&window);
    const QPointer<QWidget> under(windowUnder(window));
    QTimer::singleShot(0, qApp, [asked, under] {
        for (QWidget* left : {asked.data(), under.data()}) {
            if (left && left->isVisible() && !left->isMinimized()) {
                left->activateWindow();
                return;
            }
        }
    });
}

// The window comes in front of the user before its question, so that he sees what he is asked about.
// Empty when the window went while its question was up.
std::optional<bool> askNow(QWidget& window, ClosingQuestion& question) {
    const QPointer<QWidget> alive(&window);
    if (window.isVisible()) {
        bringForward(window);
    }
    bool mayClose = false;
    {
        const RefusedWhileAsked refused(window, question);
        // The windows that own it wait for the answer: a close of its list, say, would take it away
        // meanwhile.
        const OwnersWaitForAnswer ownersWait(window);
        mayClose = question.ask_();
    }
    if (!alive) {
        return std::nullopt;
    }
    return mayClose;
}

} // namespace

bool askKeepOrDrop(QWidget& window, const QString& question, const std::function<bool()>& keep) {
    const QPointer<QWidget> alive(&window);
    switch (Ficheros::Preguntar(&window, question)) {
    case Answer::Yes:
        // Nothing is kept of a window that went meanwhile.
        return alive && keep();
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void declareClosingQuestion(QWidget& window, std::function<bool()> ask) {
    if (ClosingQuestion* declared = ClosingQuestion::of(window)) {
        declared->ask_ = std::move(ask);
        return;
    }
    new ClosingQuestion(window, std::move(ask));
}

bool declaresClosingQuestion(QWidget& window) {
    return ClosingQuestion::of(window) != nullptr;
}

bool closingAllowed(QWidget& window) {
    ClosingQuestion* question = ClosingQuestion::of(window);
    if (!question) {
        return true;
    }
    if (question->asking_) {
        // Closed again while its question is up (from outside: a timer, the end of something else): the
        // question in front of the user decides, so this close is refused.
        return false;
    }
    if (std::exchange(question->answered_, false) || closesWithoutQuestions() > 0) {
        return true;
    }
    const int loops = modalLoopsStarted();
    const std::optional<bool> mayClose = askNow(window, *question);
    if (!mayClose) {
        return false;
    }
    if (modalLoopsStarted() != loops) {
        // The user was asked (a close with nothing unsaved asks nothing, and leaves the desktop's focus be).
        activateWhatTheAnswerLeaves(window);
    }
    return *mayClose;
}

bool answerBeforeClosing(QWidget& window) {
    ClosingQuestion* question = ClosingQuestion::of(window);
    if (!question || question->answered_) {
        return true;
    }
    if (question->asking_) {
        return false;
    }
    // A window that went while its question was up keeps nothing open.
    const std::optional<bool> mayClose = askNow(window, *question);
    if (!mayClose) {
        return true;
    }
    question->answered_ = *mayClose;
    return *mayClose;
}

void forgetClosingAnswer(QWidget& window) {
    if (ClosingQuestion* question = ClosingQuestion::of(window)) {
        question->answered_ = false;
    }
}

ClosesWithoutQuestions::ClosesWithoutQuestions() {
    ++closesWithoutQuestions();
}

ClosesWithoutQuestions::~ClosesWithoutQuestions() {
    --closesWithoutQuestions();
}

} // namespace dovra
