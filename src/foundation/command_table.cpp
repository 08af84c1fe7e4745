/*
 * Gathers the commands, keys, popup default and double click of a list window in one
 * ListBehaviour, through chained calls that return the table itself. The named steps go through
 * command() or add(), which append, so the commands keep the order of the calls. Keys, the popup
 * default and the double click refer to a command by its name alone, so that name has to match the
 * one the command was added under. behaviour() comes last and hands out a copy completed with the
 * button geometry.
 */
#include <foundation/command_table.h>

#include <QWidget>

namespace dovra {
namespace {

// The name of "Detalle ...", which the double click, the popup's default and its keys run.
QString detailCommand() {
    return QStringLiteral("mnuModificar");
}

} // namespace

CommandTable::CommandTable(QWidget& window, QString folder) : window_(window), folder_(std::move(folder)) {}

// Space, the double click and the popup's default all run this one command; detailOnEnter() adds
// the Enter keys for a list that wants them.
CommandTable& CommandTable::detail(const char* toolTip, std::function<void()> run) {
    command("mnuModificar", "Detalle ...", "botDetalle", toolTip, "detalle", false, std::move(run));
    opens(detailCommand());
    return key(QKeyCombination(Qt::Key_Space), detailCommand());
}

// Qt reports the main Enter key and the keypad's as two keys, so each needs its own entry. This
// binds keys only: the command itself comes from detail().
CommandTable& CommandTable::detailOnEnter() {
    key(QKeyCombination(Qt::Key_Return), detailCommand());
    return key(QKeyCombination(Qt::Key_Enter), detailCommand());
}

CommandTable& CommandTable::create(std::function<void()> run, const char* caption) {
    command("mnuNuevo", caption, "botNuevo", " Nuevo elemento ", "nuevo", true, std::move(run));
    return key(QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo"));
}

CommandTable& CommandTable::remove(std::function<void()> run) {
    command("mnuBorrar", "Borrar", "BotBorrar", " Borrar elementos seleccionados ", "borrar", true,
            std::move(run));
    return key(QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuBorrar"));
}

CommandTable& CommandTable::retire(std::function<void()> run) {
    return command("mnuBaja", "Dar de baja", "botBaja", " Dar de baja/alta los elementos seleccionados ",
                   "baja", true, std::move(run));
}

// The changing flag is true here and false for the exports, which leave the list's records as they
// are.
CommandTable& CommandTable::importWorkbook(std::function<void()> run) {
    return command("mnuImportar", "Importar desde Excel ...", "BotImportar", " Importar desde Excel ",
                   "importar", true, std::move(run));
}

CommandTable& CommandTable::exportWorkbook(std::function<void()> run) {
    return command("mnuExportar", "Exportar a Excel", "BotExportar", " Exportar a Excel ", "exportar", false,
                   std::move(run));
}

CommandTable& CommandTable::exportVCard(const char* caption, std::function<void()> run) {
    return command("mnuExpVcard", caption, "botExpVCard", " Exportar elementos seleccionados a vCard ",
                   "exportar_vcard", false, std::move(run));
}

// These two entries carry a Kind in place of a callback.
CommandTable& CommandTable::selection() {
    add(ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                               QStringLiteral("Seleccionar todo")));
    add(ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                               QStringLiteral("Invertir selección")));
    return key(QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo"));
}

CommandTable& CommandTable::separator(const char* name) {
    return add(ListCommand::separator(QString::fromLatin1(name)));
}

// The callback captures the window itself and not this table, so it still works once the table is
// gone, but it must not run after the window is destroyed. With its empty name, no key or default
// can refer to it.
CommandTable& CommandTable::closeButton(const char* toolTip, const char* picture) {
    return command("", "", "BotCancelar", toolTip, picture, false, [&window = window_] { window.close(); });
}

CommandTable& CommandTable::command(const char* name, const char* caption, const char* button,
                                    const char* toolTip, const char* picture, bool changing,
                                    std::function<void()> run) {
    return add(
        ListCommand::command(folder_, name, caption, button, toolTip, picture, changing, std::move(run)));
}

// Applies to the command added last, so it has to follow the call that added that command. On a
// table without commands there is no last element to change.
CommandTable& CommandTable::standingAt(int top) {
    behaviour_.commands.last().top = top;
    return *this;
}

CommandTable& CommandTable::add(ListCommand command) {
    behaviour_.commands << std::move(command);
    return *this;
}

CommandTable& CommandTable::add(const QList<ListCommand>& commands) {
    behaviour_.commands << commands;
    return *this;
}

CommandTable& CommandTable::keys(const QList<ListKey>& keys) {
    behaviour_.keys << keys;
    return *this;
}

// Sets both together, and a later call replaces the earlier choice, whereas keys pile up.
CommandTable& CommandTable::opens(const QString& command) {
    behaviour_.popupDefault = command;
    behaviour_.doubleClick = command;
    return *this;
}

CommandTable& CommandTable::key(QKeyCombination key, const QString& command) {
    behaviour_.keys << ListKey{key, command};
    return *this;
}

// Works on a copy, so the table stays as it was and can be asked again with another geometry.
ListBehaviour CommandTable::behaviour(const QRect& firstButton, int buttonStep,
                                      const QPoint& viewButtons) const {
    ListBehaviour declared = behaviour_;
    declared.firstButton = firstButton;
    declared.buttonStep = buttonStep;
    declared.viewButtons = viewButtons;
    return declared;
}

} // namespace dovra
