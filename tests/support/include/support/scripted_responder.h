#pragma once

#include <foundation/prompts.h>

#include <QHash>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

namespace dovra {

// Stands in for the user in tests. While it lives it answers every modal window from a queue of
// scripted actions and every file or folder choice from a queue of paths, and it records what each
// window showed. A window met with nothing queued is closed with its close box and counted.
class ScriptedResponder final : public PromptHandler {
public:
    using Action = std::function<void(QDialog&)>;

    // How a modal window is shown: shown, the action done and the window closed before showModal returns;
    // or through the window's own exec(), as the program shows it, the action done from inside its event
    // loop. There a window that the action leaves open and that refuses its close box too is hidden, so
    // that exec() returns; it counts in leftOpen().
    enum class Showing { Shown, Exec };

    // What one window showed when it appeared.
    struct Shown {
        QString window;  // the window's objectName, or its class name
        QString caption; // the window title
        // The texts of its labels, buttons and check boxes by objectName: "labTitulo" is the title
        // band's title, "LabMensaje" the message of the message dialogs.
        QHash<QString, QString> texts;
        QStringList buttons;        // objectNames of the buttons that can be seen, in creation order
        QStringList enabledButtons; // those of them that can be pressed

        QString text(const QString& name) const { return texts.value(name); }
    };

    explicit ScriptedResponder(Showing showing = Showing::Shown);
    ~ScriptedResponder() override;

    // Queues the user's next action on a modal window.
    void answer(Action action);
    // Queues the answer to the next file choice or folder choice; an empty path cancels.
    void answerFile(const QString& path);
    void answerFolder(const QString& path);

    // Actions: press a button by name (nothing happens when it is disabled), close the window with its
    // close box, press a key, tick a check box then press a button.
    static Action click(const QString& button);
    static Action closeBox();
    static Action press(int key);
    static Action tickAndClick(const QString& checkBox, const QString& button);

    const QList<Shown>& shown() const { return shown_; }
    // The window shown last. With none shown the test fails there, and an empty description stands in for
    // the window, so that the test goes on to its next check instead of ending the whole program.
    const Shown& last() const;
    // The messages of the message windows shown ("LabMensaje"), in order; empty for other windows.
    QStringList messages() const;
    // Filters of the file choices and titles of the folder choices, in order.
    const QStringList& fileFilters() const { return fileFilters_; }
    // The folders the file choices opened in, in order.
    const QStringList& fileFolders() const { return fileFolders_; }
    const QStringList& folderTitles() const { return folderTitles_; }
    // Windows that appeared with no action queued, and windows an action left open.
    int unanswered() const { return unanswered_; }
    int leftOpen() const { return leftOpen_; }
    // Answers queued and not used.
    int pending() const { return int(actions_.size() + files_.size() + folders_.size()); }

    void showModal(QDialog& dialog) override;
    QString chooseFile(QWidget* owner, const QString& filter, const QString& folder) override;
    QString chooseFolder(QWidget* owner, const QString& title) override;

private:
    void answerShown(QDialog& dialog);

    ScopedPromptHandler installed_;
    Showing showing_;
    QQueue<Action> actions_;
    QQueue<QString> files_;
    QQueue<QString> folders_;
    QList<Shown> shown_;
    QStringList fileFilters_;
    QStringList fileFolders_;
    QStringList folderTitles_;
    int unanswered_ = 0;
    int leftOpen_ = 0;
};

} // namespace dovra
