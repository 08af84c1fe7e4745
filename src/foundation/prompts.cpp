#include <foundation/prompts.h>

#include <foundation/file_dialogs.h>

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>

namespace dovra {

namespace {

// On the offscreen platform nobody can answer a window, and a test that forgot to script one would wait
// for ever: such a window closes at once, as by its close box, and a choice is cancelled.
bool nobodyCanAnswer() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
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
        const auto dialog = fileDialog(owner, filter, folder);
        return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    }

    QString chooseFolder(QWidget* owner, const QString& title) override {
        if (nobodyCanAnswer()) {
            qWarning("No answer scripted for a folder choice: cancelled.");
            return {};
        }
        const auto dialog = folderDialog(owner, title);
        return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    }
};

DesktopPrompts desktopPrompts;
PromptHandler* current = &desktopPrompts;

} // namespace

PromptHandler& prompts() {
    return *current;
}

void showModal(QDialog& dialog) {
    current->showModal(dialog);
}

ScopedPromptHandler::ScopedPromptHandler(PromptHandler& handler) : previous_(current) {
    current = &handler;
}

ScopedPromptHandler::~ScopedPromptHandler() {
    current = previous_;
}

} // namespace dovra
