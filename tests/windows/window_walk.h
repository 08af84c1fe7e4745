#pragma once

#include <foundation/prompts.h>

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QAbstractButton;
class QFileDialog;
class QWidget;

namespace dovra {
class Error;
struct Session;
} // namespace dovra

namespace dovra::test {

class RealClosing;

// The message windows: an error, a question, a notice.
bool isMessageWindow(const QWidget& window);
// The window's own buttons that can be pressed now and leave it (accept, cancel, leave, yes, no...).
QList<QAbstractButton*> leavingButtons(QWidget& window);

// Walks the windows a user can open from a functionality: the window the dispatcher opens, then every
// window that one of its buttons, pictures that act as buttons, pop-up menus' items or a double click on
// the first row of one of its lists opens (cards, pickers, dialogs, messages), and so on down to a depth,
// checking each one's layout (support/captions.h) as it appears and again after each button or item, which
// may change a list's view or show other controls; an error window is checked with its details open too.
// Buttons and items that leave a window (accept, cancel, leave, yes) are not pressed; a question is answered
// "No" and every file or folder choice is cancelled, once its dialog has been checked. A window kind (class
// and name) is walked once, but checked every time it appears.
class WindowWalk final : public PromptHandler {
public:
    explicit WindowWalk(int depth = 6);
    ~WindowWalk() override;
    WindowWalk(const WindowWalk&) = delete;
    WindowWalk& operator=(const WindowWalk&) = delete;

    // Runs the functionality's registered action and walks the windows it opens, then closes them.
    void launch(Session& session, const QString& code);
    // Checks a window opened otherwise and walks it; it stays open.
    void walk(QWidget& window, const QString& path);

    // "path: fault" for each fault found, each once.
    const QStringList& faults() const { return faults_; }
    // The window kinds met.
    const QSet<QString>& met() const { return met_; }

    void showModal(QDialog& dialog) override;
    QString chooseFile(QWidget* owner, const QString& filter, const QString& folder) override;
    QString chooseFolder(QWidget* owner, const QString& title) override;

private:
    void visit(QWidget& window, const QString& path, int depth);
    void fillChoiceFolder();
    void checkFileDialog(QFileDialog& dialog);
    void checkDetails(Error& error, const QString& path);
    void check(const QWidget& window, const QString& path);
    void pressButtons(QWidget& window, const QString& path, int depth);
    void clickPictures(QWidget& window, const QString& path, int depth);
    void chooseMenuItems(QWidget& window, const QString& path, int depth);
    void openFirstRows(QWidget& window, const QString& path, int depth);
    // Does what act does to the window, then walks and closes the windows it opened and checks the
    // window again; false when the window is gone.
    bool act(QWidget& window, const QString& path, const QString& what, int depth,
             const std::function<void()>& action);
    // Walks and closes the windows that appeared since before.
    void visitNew(const QSet<QWidget*>& before, const QString& path, int depth);

    ScopedPromptHandler installed_;
    int depth_;
    int current_ = 0;
    QString path_;
    QStringList faults_;
    QSet<QString> met_;
    QSet<QString> walked_;
    // The folder the file and folder choices show.
    QTemporaryDir choices_;
    std::unique_ptr<RealClosing> closing_;
};

} // namespace dovra::test
