/*
 * Turns a table of commands into a popup menu, a column of buttons, key bindings and a double
 * click for one list. Each of these routes calls run() with a command's name, so the check of
 * write access sits in one place, isAvailable(). The view and alignment controls bypass the table
 * and go straight to changeView().
 */
#include <foundation/register_commands.h>

#include <foundation/button_column.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace dovra {

// The index is the number that changeView() takes, so the order here must match its cases.
const std::array<ViewButton, 6> kViewButtons{{
    {"vista_informe", " Ver como informe "},
    {"vista_iconos", " Ver como iconos "},
    {"vista_lista", " Ver como lista "},
    {"vista_iconos_pequenos", " Ver como iconos pequeños "},
    {"alinear_izquierda", "Alinear a la izquierda "},
    {"alinear_arriba", " Alinear arriba "},
}};

// A null or empty picture gives an empty path. Otherwise the file is sought under "botones":
// folder "lista" and picture "nuevo" give ":/dovra/lista/botones/nuevo.png".
ListCommand ListCommand::command(const QString& folder, const char* name, const char* caption,
                                 const char* button, const char* toolTip, const char* picture, bool changing,
                                 std::function<void()> run) {
    const bool pictured = picture != nullptr && *picture != '\0';
    return {Kind::Command,
            QString::fromLatin1(name),
            QString::fromUtf8(caption),
            QString::fromLatin1(button),
            QString::fromUtf8(toolTip),
            pictured ? picturePath(folder, QStringLiteral("botones/%1").arg(QLatin1String(picture)))
                     : QString(),
            changing,
            std::move(run)};
}

namespace {

constexpr int kViewButtonSide = 330;
constexpr int kViewButtonStep = 360;
// Top to bottom the column holds (0), (1), (2), (3), (5), (4).
constexpr std::array<int, 6> kViewButtonSlot{0, 1, 2, 3, 5, 4};

// A command with a popup item is known by the item's name even when it also has a button; the
// button's name counts just for those without an item.
QString commandName(const ListCommand& command) {
    return command.name.isEmpty() ? command.button : command.name;
}

} // namespace

// Numbers 0 to 3 change the view and 4 aligns to the left; any other number aligns to the top.
void changeView(RegisterList& list, int which) {
    using View = RegisterList::View;
    using Arrangement = RegisterList::Arrangement;
    switch (which) {
    case 0:
        list.setView(View::Report);
        break;
    case 1:
        list.setView(View::Icons);
        break;
    case 2:
        list.setView(View::List);
        break;
    case 3:
        list.setView(View::SmallIcons);
        break;
    case 4:
        list.arrange(Arrangement::Left);
        break;
    default:
        list.arrange(Arrangement::Top);
        break;
    }
}

RegisterCommands::RegisterCommands(QWidget& window, RegisterList& list, ListBehaviour behaviour)
    : QObject(&window), window_(window), list_(list), behaviour_(std::move(behaviour)) {
    mnuEdicion_ = new QMenu(QStringLiteral("Edición"), &window);
    mnuEdicion_->setObjectName(QStringLiteral("mnuEdicion"));
    int buttonIndex = 0;
    // Taken by reference because the stored commands are changed: find() later returns these same
    // entries, so run must be filled in there and not in a copy.
    for (ListCommand& command : behaviour_.commands) {
        if (command.kind == ListCommand::Kind::SelectAll) {
            command.run = [this] { list_.selectAll(); };
        } else if (command.kind == ListCommand::Kind::Invert) {
            command.run = [this] { list_.invertSelection(); };
        }
        addCommand(command, buttonIndex);
    }
    // Comes after the commands, which puts "Ver" and "Alinear" at the end of the popup.
    addViewMenus(*mnuEdicion_, list_);
    // The items of "Ver" and "Alinear", found by name as the commands' are.
    for (QMenu* submenu : mnuEdicion_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        for (QAction* item : submenu->actions()) {
            items_.insert(item->objectName(), item);
        }
    }
    // A null point means no view buttons. QPoint counts only (0, 0) as null, so one zero
    // coordinate is still a valid place.
    if (!behaviour_.viewButtons.isNull()) {
        addViewButtons();
    }
    // An empty or unknown name finds no item, and the popup then has no default.
    if (QAction* defaultItem = items_.value(behaviour_.popupDefault)) {
        mnuEdicion_->setDefaultAction(defaultItem);
    }
    connect(&list, &RegisterList::popupRequested, mnuEdicion_,
            [this](const QPoint& at) { mnuEdicion_->popup(at); });
    connect(&list, &RegisterList::rowOpened, this, [this] { run(behaviour_.doubleClick); });
    list.setKeyHandler([this](QKeyCombination key) { return keyPressed(key); });
}

void RegisterCommands::addCommand(const ListCommand& command, int& buttonIndex) {
    if (command.kind == ListCommand::Kind::Separator) {
        QAction* line = mnuEdicion_->addSeparator();
        line->setObjectName(command.name);
        return;
    }
    const QString name = commandName(command);
    if (!command.name.isEmpty()) {
        QAction* entry = mnuEdicion_->addAction(command.caption);
        entry->setObjectName(command.name);
        // The name is captured rather than the command's run, so that each use goes through run()
        // and its availability check.
        connect(entry, &QAction::triggered, this, [this, name] { run(name); });
        items_.insert(command.name, entry);
    }
    if (!command.button.isEmpty()) {
        const QRect& first = behaviour_.firstButton;
        // A command with its own top does not use up a place in the column. With first.y() 600 and
        // a step of 500, the third button without one sits at 600 + 2 * 500 = 1600.
        const int top = command.top > 0 ? command.top : first.y() + buttonIndex++ * behaviour_.buttonStep;
        QPushButton* pressed =
            addPictureButton(window_, command.button, command.picture, command.toolTip.trimmed(),
                             twipsRect(first.x(), top, first.width(), first.height()));
        // addPictureButton used the trimmed text for both tool tip and accessible name; this puts
        // the spaces around the tool tip back.
        pressed->setToolTip(command.toolTip);
        connect(pressed, &QPushButton::clicked, this, [this, name] { run(name); });
        buttons_.insert(command.button, pressed);
        column_ << pressed;
    }
}

// The list is the context of each connection, so the items stop acting once it is destroyed and
// the captured reference is not used after that.
void addViewMenus(QMenu& menu, RegisterList& list) {
    const auto entry = [&list](QMenu& submenu, const char* name, const QString& caption, int which) {
        QAction* item = submenu.addAction(caption);
        // UTF-8, since "mnuIconosPequeños" is not plain ASCII and a Latin-1 reading would garble
        // the name.
        item->setObjectName(QString::fromUtf8(name));
        QObject::connect(item, &QAction::triggered, &list, [&list, which] { changeView(list, which); });
    };
    QMenu* ver = menu.addMenu(QStringLiteral("Ver"));
    ver->setObjectName(QStringLiteral("mnuVer"));
    entry(*ver, "mnuInforme", QStringLiteral("Informe"), 0);
    entry(*ver, "mnuIconos", QStringLiteral("Iconos"), 1);
    entry(*ver, "mnuLista", QStringLiteral("Lista"), 2);
    entry(*ver, "mnuIconosPequeños", QStringLiteral("Iconos pequeños"), 3);
    QMenu* alinear = menu.addMenu(QStringLiteral("Alinear"));
    alinear->setObjectName(QStringLiteral("mnuAlinear"));
    entry(*alinear, "mnuArriba", QStringLiteral("Alinear arriba"), 5);
    entry(*alinear, "mnuIzquierda", QStringLiteral("Alinear a la izquierda"), 4);
}

// These buttons enter neither buttons_ nor column_, so button() does not find them and packing the
// column leaves them in place.
void RegisterCommands::addViewButtons() {
    for (int which = 0; which < int(kViewButtons.size()); ++which) {
        const ViewButton& shown = kViewButtons[std::size_t(which)];
        QPushButton* pressed = addPictureButton(
            window_, QStringLiteral("botVista(%1)").arg(which),
            picturePath(QStringLiteral("lista"), QLatin1String(shown.picture)),
            QString::fromUtf8(shown.toolTip).trimmed(),
            twipsRect(behaviour_.viewButtons.x(),
                      behaviour_.viewButtons.y() + kViewButtonSlot[std::size_t(which)] * kViewButtonStep,
                      kViewButtonSide, kViewButtonSide));
        pressed->setToolTip(QString::fromUtf8(shown.toolTip));
        pressed->setIconSize(QSize(16, 16));
        connect(pressed, &QPushButton::clicked, this, [this, which] {
            changeView(list_, which);
            // The click may have moved the focus to the button; this hands it back so that the
            // list's keys work again.
            list_.focusList();
        });
    }
}

// Hides or shows the items and buttons of changing commands. The stored flag is needed as well,
// because keys and the double click reach run() without any visible control.
void RegisterCommands::setWriteAccess(bool writeAccess) {
    writeAccess_ = writeAccess;
    for (const ListCommand& command : std::as_const(behaviour_.commands)) {
        if (!command.changing) {
            continue;
        }
        if (QAction* entry = items_.value(command.name)) {
            entry->setVisible(writeAccess);
        }
        if (QPushButton* pressed = buttons_.value(command.button)) {
            pressed->setHidden(!writeAccess);
        }
    }
    // Runs after the loop, when each button's visibility is settled.
    packButtons(column_);
}

QAction* RegisterCommands::item(const QString& name) const {
    return items_.value(name);
}

QPushButton* RegisterCommands::button(const QString& name) const {
    return buttons_.value(name);
}

// The result points into behaviour_.commands and stays valid while that list is unchanged. An
// empty name matches nothing, so an unset doubleClick does not hit an entry that has no name
// either.
const ListCommand* RegisterCommands::find(const QString& command) const {
    for (const ListCommand& declared : behaviour_.commands) {
        if (!command.isEmpty() && commandName(declared) == command) {
            return &declared;
        }
    }
    return nullptr;
}

bool RegisterCommands::isAvailable(const QString& command) const {
    const ListCommand* declared = find(command);
    return declared && declared->run && (writeAccess_ || !declared->changing);
}

void RegisterCommands::run(const QString& command) {
    if (isAvailable(command)) {
        find(command)->run();
    }
}

// A bound key counts as handled even when its command is unavailable: Insert bound to "mnuNuevo"
// without write access does nothing, yet still returns true.
bool RegisterCommands::keyPressed(QKeyCombination key) {
    for (const ListKey& bound : std::as_const(behaviour_.keys)) {
        if (bound.key == key) {
            run(bound.command);
            return true;
        }
    }
    return false;
}

} // namespace dovra
