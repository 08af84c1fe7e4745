#include <foundation/prompts.h>

#include <foundation/file_dialogs.h>

#include "modal_owners.h"

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>

namespace dovra {

namespace {

// On the offscreen platform nobody can answer a window, and a test that forgot to script one would wait
// for ever: such a window closes at once, as by its close box, and a choice is cancelled.
bool nobodyCanAnswer() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The chosen path, or an empty text when the user cancels or the chooser's owner closes meanwhile.
QString chosenPath(QFileDialog& dialog) {
    const ModalOwnerGuard guard(dialog);
    if (guard.refused() || dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles().value(0);
}

class DesktopPrompts final : public PromptHandler {
public:
    void showModal(QDialog& dialog) override {
        if (nobodyCanAnswer()) {
            qWarning("No answer scripted for the modal window %s: closed.",
                     qUtf8Printable(dialog.objectName()));
            dialog.reject();
            return;
        }
        dialog.exec();
    }

    QString chooseFile(QWidget* owner, const QString& filter, const QString& folder) override {
        if (nobodyCanAnswer()) {
            qWarning("No answer scripted for a file choice: cancelled.");
            return {};
        }
        return chosenPath(*fileDialog(owner, filter, folder));
    }

    QString chooseFolder(QWidget* owner, const QString& title) override {
        if (nobodyCanAnswer()) {
            qWarning("No answer scripted for a folder choice: cancelled.");
            return {};
        }
        return chosenPath(*folderDialog(owner, title));
    }
};

DesktopPrompts desktopPrompts;
PromptHandler* current = &desktopPrompts;

} // namespace

PromptHandler& prompts() {
    return *current;
}

void showModal(QDialog& dialog) {
    const ModalOwnerGuard guard(dialog);
    if (guard.refused()) {
        dialog.setResult(QDialog::Rejected);
        return;
    }
    current->showModal(dialog);
}

QAction* execMenu(QMenu& menu, const QPoint& at) {
    const ModalOwnerGuard guard(menu);
    if (guard.refused()) {
        return nullptr;
    }
    return menu.exec(at);
}

ScopedPromptHandler::ScopedPromptHandler(PromptHandler& handler) : previous_(current) {
    current = &handler;
}

ScopedPromptHandler::~ScopedPromptHandler() {
    current = previous_;
}

} // namespace dovra
