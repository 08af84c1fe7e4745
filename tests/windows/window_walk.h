#pragma once

#include <foundation/prompts.h>

#include <QHash>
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
// a row of one of its lists opens (cards, pickers, dialogs, messages; a list whose rows open a card opens
// each row's), and so on down to a depth, with each of its options and each tab of its tab bars chosen in
// turn, checking each one's layout (support/captions.h) as it appears, on each option and tab and again
// after each button or item, which may change a list's view or show other controls; an error window is
// checked with its details open too.
// Buttons and items that leave a window (accept, cancel, leave, save and leave, yes) are not pressed; a
// question is answered "No" and every file or folder choice is cancelled, once its dialog has been checked,
// unless a file was given for the window that asks. A window kind (class and title) is walked once, but
// checked every time it appears; the cards of a list's rows after the first are checked on each of their
// tabs, not walked.
class WindowWalk final : public PromptHandler {
public:
    explicit WindowWalk(int depth = 6);
    ~WindowWalk() override;
    WindowWalk(const WindowWalk&) = delete;
    WindowWalk& operator=(const WindowWalk&) = delete;

    // Runs the functionality's registered action and walks the windows it opens, then closes them.
    void launch(Session& session, const QString& code);
    // Makes the gesture (one the walk makes nowhere else, on a window that stays open) and walks the windows
    // it opens, then closes them.
    void follow(const QString& path, const std::function<void()>& gesture);
    // Checks a window opened otherwise and walks it; it stays open.
    void walk(QWidget& window, const QString& path);

    // The file a choice of a file made from a window of that name (its objectName) is answered with, where
    // the walk goes on with what the window reads from it (rows of an import to open); others are cancelled.
    void answerFile(const QString& window, const QString& file) { files_.insert(window, file); }

    // "path: fault" for each fault found, each once for each control of a window.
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
    // Each of these uses the controls of the window shown now that are not in used yet, and adds them;
    // false when the window is gone.
    bool useControls(QWidget& window, const QString& path, int depth, QSet<const QObject*>& used);
    bool chooseOptions(QWidget& window, const QString& path, int depth, QSet<const QObject*>& used);
    bool pressButtons(QWidget& window, const QString& path, int depth, QSet<const QObject*>& used);
    bool clickPictures(QWidget& window, const QString& path, int depth, QSet<const QObject*>& used);
    bool chooseMenuItems(QWidget& window, const QString& path, int depth, QSet<const QObject*>& used);
    bool openRows(QWidget& window, const QString& path, int depth, QSet<const QObject*>& used);
    void walkTabs(QWidget& window, const QString& path, int depth, QSet<const QObject*>* used);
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
    QSet<QString> told_;
    QSet<QString> met_;
    QSet<QString> walked_;
    // The windows met (class and objectName), in the order they appeared.
    QStringList opened_;
    // Whether the windows that appear now are checked only, not walked (a list's later rows' cards).
    bool checkingOnly_ = false;
    QHash<QString, QString> files_;
    // The folder the file and folder choices show.
    QTemporaryDir choices_;
    std::unique_ptr<RealClosing> closing_;
};

} // namespace dovra::test
