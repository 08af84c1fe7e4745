#pragma once

#include <QString>
#include <functional>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

namespace dovra {

// The one way the program asks the user anything: every modal window, and every choice of a file or a
// folder, passes through the handler in place. The program's own handler shows the desktop's windows;
// tests put a ScriptedResponder in its place, so that no test waits on a modal window.
class PromptHandler {
public:
    virtual ~PromptHandler() = default;

    // Shows dialog modally; returns once it has closed.
    virtual void showModal(QDialog& dialog) = 0;
    // The chosen file's full path, or an empty text when the user cancels. filter is in Qt's form,
    // such as "Libro de Excel (*.xlsx);;Todos los archivos (*)"; the dialog opens in folder.
    virtual QString chooseFile(QWidget* owner, const QString& filter, const QString& folder) = 0;
    // The chosen folder's path, or an empty text when the user cancels.
    virtual QString chooseFolder(QWidget* owner, const QString& title) = 0;
};

PromptHandler& prompts();

// Shows a modal window of the program through the handler in place. While it runs, the windows that own it
// (its parent chain) are held: one of them closed or deleted from outside ends the dialog as Rejected, and
// is deleted only after this returns, so that the caller's dialog and the caller itself are still alive
// here. Over a window already on its way out the dialog is not shown and is Rejected.
void showModal(QDialog& dialog);

// Runs the menu's own loop at `at` (QMenu::exec), known to the end of the session as a modal window's. A
// menu has nothing of its own to answer, so it holds nothing up: a close of its owners from outside
// dismisses it and goes on, an end of the session goes on (the menu goes as Qt's own popups do, at the first
// question or with the other windows), and endModalLoops dismisses it. The action chosen, or null. Over a
// window already on its way out the menu does not open. The opener's code after it finds its window closed
// when something went on meanwhile (the session may have ended): it does nothing more then.
QAction* execMenu(QMenu& menu, const QPoint& at);

// Every modal window runs its own loop, through showModal() or a file choice, until it has closed; so does
// every menu opened by execMenu().
// The innermost of those windows still on the screen (a menu aside, which stands in front by itself), or
// null when none is.
QWidget* modalLoopShown();
// True while one of those loops runs (its opener has not had the answer yet), its window shown or not.
bool modalLoopRunning();
// True while the loop of a modal window or a chooser runs (not a menu's), its window shown or not: its user
// has something of his own to answer.
bool modalWindowLoopRunning();
// Ends every loop that runs, the innermost first, each as its own Cancelar: the window is hidden and
// answers Rejected (a menu no action), asking nothing more; each opener then goes on with that answer.
void endModalLoops();
// The desktop's quit, which cannot be refused: ends every loop as endModalLoops does and runs `then` once the
// last has returned to its opener. Until then no new loop runs: a modal window, a chooser or a menu an opener
// goes on to open is not shown and answers as its own cancel, so that nothing holds the end up.
void endModalLoopsThen(std::function<void()> then);
// Runs `then` once no modal loop runs: at once when none does, otherwise from the event loop after the last
// one has returned and its opener has finished with the answer.
void afterModalLoops(std::function<void()> then);

// Puts handler in place of the one in use for as long as the guard lives.
class ScopedPromptHandler {
public:
    explicit ScopedPromptHandler(PromptHandler& handler);
    ~ScopedPromptHandler();
    ScopedPromptHandler(const ScopedPromptHandler&) = delete;
    ScopedPromptHandler& operator=(const ScopedPromptHandler&) = delete;

private:
    PromptHandler* previous_;
};

} // namespace dovra
