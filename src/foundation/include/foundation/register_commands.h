#pragma once

#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QWidget;

namespace dovra {

class RegisterList;

// A command of a list window, as the window declares it: its popup item, its button, or both.
struct ListCommand {
    enum class Kind {
        Command,
        Separator, // a "-" line of the popup
        SelectAll, // every row selected ("Seleccionar todo"); needs no run
        Invert,    // every row's selection inverted ("Invertir selección"); needs no run
    };
    Kind kind = Kind::Command;
    QString name;          // the popup item's objectName (mnuModificar); empty: no popup item
    QString caption;       // the popup item's text ("Detalle ...")
    QString button;        // the button's objectName (botDetalle); empty: no button
    QString toolTip;       // the button's tool tip, blanks included
    QString picture;       // the button's picture
    bool changing = false; // hidden, with its keys, without write access
    std::function<void()> run;
    // Twips: the top of a button that stands apart from the column's steps (a search button level with a
    // filter above the list); 0: the column's next place.
    int top = 0;

    // A register's own command from the texts its window writes: the button's picture is
    // resources/pictures/<folder>/botones/<picture>, none when picture is null or empty.
    static ListCommand command(const QString& folder, const char* name, const char* caption,
                               const char* button, const char* toolTip, const char* picture, bool changing,
                               std::function<void()> run);
    static ListCommand separator(const QString& name) {
        ListCommand line;
        line.kind = Kind::Separator;
        line.name = name;
        return line;
    }
    static ListCommand selection(Kind kind, const QString& name, const QString& caption) {
        ListCommand command;
        command.kind = kind;
        command.name = name;
        command.caption = caption;
        return command;
    }
};

// A key of the list and the command it runs, named by its popup item or, without one, its button.
struct ListKey {
    QKeyCombination key;
    QString command;
};

// Everything a list window declares about its commands.
struct ListBehaviour {
    QList<ListCommand> commands; // in the popup's and the button column's order
    QList<ListKey> keys;
    QString popupDefault; // the popup's default (bold) item
    QString doubleClick;  // the command a double click on a row runs
    QRect firstButton;    // twips: the top button of the column at the right of the list
    int buttonStep = 480; // twips from one button's top to the next one's
    QPoint viewButtons;   // twips: the top of the view buttons' column; (0, 0): no view buttons
};

// The popup menu mnuEdicion (the commands, then "Ver" and "Alinear"), the button column, the view
// buttons botVista(0) to (5) and the keys of a list window, built from what it declares. Without write
// access the changing commands' buttons and items are hidden, the buttons that stay move up into the freed
// places, and their keys do nothing.
class RegisterCommands final : public QObject {
    Q_OBJECT
public:
    RegisterCommands(QWidget& window, RegisterList& list, ListBehaviour behaviour);

    void setWriteAccess(bool writeAccess);
    bool writeAccess() const { return writeAccess_; }

    QMenu* popup() const { return mnuEdicion_; }
    QAction* item(const QString& name) const;
    QPushButton* button(const QString& name) const;
    // Runs the command of that name (popup item or button) when it is available.
    void run(const QString& command);
    bool isAvailable(const QString& command) const;

private:
    void addCommand(const ListCommand& command, int& buttonIndex);
    void addViewButtons();
    bool keyPressed(QKeyCombination key);
    const ListCommand* find(const QString& command) const;

    QWidget& window_;
    RegisterList& list_;
    ListBehaviour behaviour_;
    QMenu* mnuEdicion_;
    QHash<QString, QAction*> items_;
    QHash<QString, QPushButton*> buttons_;
    QList<QPushButton*> column_;
    bool writeAccess_ = true;
};

// The view buttons' pictures and tool tips, botVista(0) to (5): report, icons, list, small icons, arrange
// left, arrange top.
struct ViewButton {
    const char* picture;
    const char* toolTip;
};
extern const std::array<ViewButton, 6> kViewButtons;

// What botVista(which) does to the list: a view for 0 to 3, an arrangement for 4 and 5.
void changeView(RegisterList& list, int which);
// The popup's submenus "Ver" (mnuVer: mnuInforme, mnuIconos, mnuLista, mnuIconosPequeños) and "Alinear"
// (mnuAlinear: mnuArriba, mnuIzquierda), for windows that build their popup themselves.
void addViewMenus(QMenu& menu, RegisterList& list);

} // namespace dovra
