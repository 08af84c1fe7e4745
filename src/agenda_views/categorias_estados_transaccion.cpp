/*
 * Supplies what the catalogue windows share around saving: the button row, the save and selection
 * menu items and the shortcut keys, plus helpers for the hint line and the table error. The window
 * merges these lists into its own command table, passing in its actions for creating and deleting,
 * while saving and closing are handled here. Items are tied together by name, so a key works only
 * if the table holds the item it names.
 */
#include <agenda_views/categorias_estados_transaccion.h>

#include <agenda_views/iconos_catalogos.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/pictures.h>
#include <foundation/twips.h>

#include <QLabel>
#include <QWidget>

namespace dovra {

CatalogueTransaction::CatalogueTransaction(QWidget& window, Session& session)
    : WindowTransaction(window, session) {
    setEnterAccepts(true);
}

// The callbacks capture this, so the object must live as long as the commands built from it.
QList<ListCommand> CatalogueTransaction::buttons(std::function<void()> nuevo, std::function<void()> borrar) {
    const QString carpeta = IconosCatalogos::Carpeta();
    return {ListCommand::command(carpeta, "", "", "BotAceptar", " Grabar y salir ", "aceptar", false,
                                 [this] {
                                     // The window closes only after a successful save; a failed
                                     // one leaves it open with the changes still pending.
                                     if (save()) {
                                         window().close();
                                     }
                                 }),
            ListCommand::command(carpeta, "", "", "BotGrabar", " Grabar las modificaciones ", "grabar", true,
                                 [this] { save(); }),
            ListCommand::command(carpeta, "", "", "botNuevo", " Nuevo elemento ", "nuevo", true,
                                 std::move(nuevo)),
            ListCommand::command(carpeta, "", "", "BotBorrar", " Borrar elementos seleccionados ", "borrar",
                                 true, std::move(borrar)),
            ListCommand::command(carpeta, "", "", "BotCancelar", " Salir sin grabar ", "cancelar", false,
                                 [this] { window().close(); })};
}

QList<ListCommand> CatalogueTransaction::saveAndSelectionItems() {
    // The window setups list mnuSep1 and mnuSep2 by these names to hide them without write access.
    // The Ctrl+E in the caption is paired with the binding in keys(); change both together.
    return {ListCommand::separator(QStringLiteral("mnuSep1")),
            ListCommand::command(IconosCatalogos::Carpeta(), "mnuGrabar", "Grabar", "", "", "", true,
                                 [this] { save(); }),
            ListCommand::separator(QStringLiteral("mnuSep2")),
            ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                                   QStringLiteral("Seleccionar todo\tCtrl+E")),
            ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                                   QStringLiteral("Invertir selección")),
            ListCommand::separator(QStringLiteral("mnuSep3"))};
}

QList<ListKey> CatalogueTransaction::keys() {
    // mnuBorrar and mnuNuevo are not defined in this class: the window has to add them to its
    // table.
    return {{QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuBorrar")},
            {QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo")},
            {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo")}};
}

// The position y is in twips. The text starts at 960, clear of the picture, which ends at 600 +
// 240 = 840. Both labels are children of ventana, so Qt deletes them with it.
void AnadirPista(QWidget& ventana, const QString& texto, int y) {
    auto* image1 = new QLabel(&ventana);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(QPixmap(picturePath(QString(), QStringLiteral("ayuda"))).scaled(16, 16));
    image1->setGeometry(twipsRect(600, y, 240, 225));
    auto* label1 = new QLabel(texto, &ventana);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twipsRect(960, y, 6135, 255));
}

void MostrarErrorTabla(QWidget* ventana, const db::Status& status) {
    Ficheros::MostrarError(ventana, true, DatabaseTexts::tableAccessFailure(), status);
}

} // namespace dovra
