#pragma once

#include <QString>

class QDialog;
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
