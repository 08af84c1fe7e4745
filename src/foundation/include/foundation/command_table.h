#pragma once

#include <foundation/register_commands.h>

#include <QKeyCombination>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace dovra {

// The command table of a register list window, written in the popup's and the button column's order.
// The standard commands carry the texts, names, pictures and keys every register gives them; a window's
// own commands are added with command(). Build it with RegisterWindow::commandTable() and hand it to
// RegisterWindow::setCommands().
class CommandTable {
public:
    // Commands of the window, their buttons' pictures from resources/pictures/<folder>/botones.
    CommandTable(QWidget& window, QString folder);

    // "Detalle ..." (mnuModificar, botDetalle with this tool tip): the popup's default item and the double
    // click; Space runs it.
    CommandTable& detail(const char* toolTip, std::function<void()> run);
    // Return and Enter run "Detalle ..." too.
    CommandTable& detailOnEnter();
    // "Nuevo ..." (mnuNuevo, botNuevo " Nuevo elemento "), hidden without write access; Insert runs it.
    CommandTable& create(std::function<void()> run, const char* caption = "Nuevo ...");
    // "Borrar" (mnuBorrar, BotBorrar " Borrar elementos seleccionados "), hidden without write access;
    // Delete runs it.
    CommandTable& remove(std::function<void()> run);
    // "Dar de baja" (mnuBaja, botBaja), hidden without write access.
    CommandTable& retire(std::function<void()> run);
    // "Importar desde Excel ..." (mnuImportar, BotImportar), hidden without write access.
    CommandTable& importWorkbook(std::function<void()> run);
    // "Exportar a Excel" (mnuExportar, BotExportar).
    CommandTable& exportWorkbook(std::function<void()> run);
    // The export of the selected rows to vCard (mnuExpVcard, botExpVCard) under this caption.
    CommandTable& exportVCard(const char* caption, std::function<void()> run);
    // "Seleccionar todo" (mnuTodo) and "Invertir selección" (mnuInvertir); Ctrl+E selects all.
    CommandTable& selection();
    CommandTable& separator(const char* name);
    // The button BotCancelar, without a popup item, that closes the window.
    CommandTable& closeButton(const char* toolTip = " Cerrar la ventana ", const char* picture = "cerrar");
    // A command of the window's own (ListCommand::command in the table's folder).
    CommandTable& command(const char* name, const char* caption, const char* button, const char* toolTip,
                          const char* picture, bool changing, std::function<void()> run);
    // The button of the command added last stands at this top (twips), apart from the column's steps.
    CommandTable& standingAt(int top);
    CommandTable& add(ListCommand command);
    CommandTable& add(const QList<ListCommand>& commands);
    CommandTable& key(QKeyCombination key, const QString& command);
    CommandTable& keys(const QList<ListKey>& keys);
    // The popup's default item and the command a double click on a row runs.
    CommandTable& opens(const QString& command);

    // The commands and keys declared, their button column from firstButton down by buttonStep twips and
    // the view buttons' column at viewButtons.
    ListBehaviour behaviour(const QRect& firstButton, int buttonStep, const QPoint& viewButtons) const;

private:
    QWidget& window_;
    QString folder_;
    ListBehaviour behaviour_;
};

} // namespace dovra
