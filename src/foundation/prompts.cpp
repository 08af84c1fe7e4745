#include "foundation/prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QStandardPaths>

namespace dovra {

namespace {

class DesktopPrompts final : public PromptHandler {
public:
    void showModal(QDialog& dialog) override { dialog.exec(); }

    QString chooseFile(QWidget* owner, const QString& filter, const QString& folder) override {
        return QFileDialog::getOpenFileName(owner, QString(), folder, filter);
    }

    QString chooseFolder(QWidget* owner, const QString& title) override {
        return QFileDialog::getExistingDirectory(
            owner, title, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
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
