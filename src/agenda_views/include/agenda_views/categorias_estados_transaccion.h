#pragma once

#include <db/status.h>
#include <foundation/register_commands.h>
#include <foundation/window_transaction.h>

#include <functional>

class QWidget;

namespace dovra {

struct Session;

// The window transaction of an agenda catalogue (Enter clicks its BotAceptar), with the catalogues'
// shared buttons, popup items and keys.
class CatalogueTransaction final : public WindowTransaction {
public:
    CatalogueTransaction(QWidget& window, Session& session);

    // The button column of a catalogue, top to bottom: BotAceptar (saves, and closes the window once the
    // save is kept), BotGrabar, botNuevo, BotBorrar, BotCancelar.
    QList<ListCommand> buttons(std::function<void()> nuevo, std::function<void()> borrar);
    // The popup's items after the catalogue's own: mnuSep1, mnuGrabar, mnuSep2, mnuTodo, mnuInvertir,
    // mnuSep3; and the list's keys Delete (mnuBorrar), Insert (mnuNuevo) and Ctrl+E (mnuTodo).
    QList<ListCommand> saveAndSelectionItems();
    static QList<ListKey> keys();
};

// The hint line under a list: the information picture Image1 and the text Label1, at y (twips).
void AnadirPista(QWidget& ventana, const QString& texto, int y);

// The catalogues' and pickers' message for a list that could not be read (entirely).
void MostrarErrorTabla(QWidget* ventana, const db::Status& status);

} // namespace dovra
