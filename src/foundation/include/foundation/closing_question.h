#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace dovra {

// The question a window asks before it closes with something unsaved, in its own words: "Sí" keeps the
// changes (a save that fails keeps the window), "No" drops them, "Cancelar" keeps the window. The window
// declares it once; its own close asks it through closingAllowed(), and a close of many windows at once
// (a log-off, the program's end) asks every window first, before any of them closes.
//
// `ask` answers true when the window may close. It is kept by the window (a child object of it) and
// asked while the window lives.
void declareClosingQuestion(QWidget& window, std::function<bool()> ask);

// The usual question, asked over the window: "Sí" runs `keep` (true when it kept the changes: saved them,
// sent the message), "No" drops them, "Cancelar" keeps the window. True when the window may close.
bool askKeepOrDrop(QWidget& window, const QString& question, const std::function<bool()>& keep);

// Whether the window declared a question to ask before it closes.
bool declaresClosingQuestion(QWidget& window);

// From the window's own close: true when it may close. A question answered already for this close
// (answerBeforeClosing) is not asked again; a window that declared none may close.
bool closingAllowed(QWidget& window);

// Asks the window's question now, ahead of its close: true when it may close, and the answer is kept for
// that close. False (the user kept the window) keeps nothing. A window asked comes in front first; a close
// that reaches a window while its question is up is refused.
bool answerBeforeClosing(QWidget& window);

// The close that was asked for does not come: the window asks again at its next close.
void forgetClosingAnswer(QWidget& window);

// While one lives, windows close without their questions, dropping what they had not saved: the end of the
// desktop's session, where nobody may be asked anything.
class ClosesWithoutQuestions {
public:
    ClosesWithoutQuestions();
    ~ClosesWithoutQuestions();
    ClosesWithoutQuestions(const ClosesWithoutQuestions&) = delete;
    ClosesWithoutQuestions& operator=(const ClosesWithoutQuestions&) = delete;
};

} // namespace dovra
