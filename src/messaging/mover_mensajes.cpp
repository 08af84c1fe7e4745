/*
 * Asks in a modal dialog for the folder that messages should go to. The constructor builds a tree
 * with the user's folders under a root item, and the choice is read from the key stored in the
 * item's Qt::UserRole data. Accepting keeps that key in eleccion_ and closes; cancelling closes
 * without setting it. The dialog moves nothing itself: the window that opened it reads the choice
 * and acts on it.
 */
#include <messaging/mover_mensajes.h>

#include <messaging/datos_carpetas.h>
#include <messaging/fila_mensaje.h>
#include <messaging/imagenes_mensajeria.h>

#include <foundation/ficheros.h>
#include <foundation/picture_button.h>
#include <foundation/program.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace dovra::Mensajeria {

MoverMensajes::MoverMensajes(Session& session, QWidget* owner)
    : WindowBase({.name = QStringLiteral("MoverMensajes"),
                  .caption = QStringLiteral("Mover mensajes"),
                  .widthTwips = 7305,
                  .heightTwips = 4290,
                  .helpKey = QStringLiteral("MEN_ENV"),
                  .modal = true},
                 owner) {
    addTitleBand(QStringLiteral("Mover mensajes"), ImagenesMensajeria::Titulo("mover"));
    addHelpPicture();
    auto* Label1 =
        new QLabel(QStringLiteral("Seleccione la carpeta a la que desea mover los mensajes"), this);
    Label1->setGeometry(twipsRect(360, 600, 5295, 255));
    tvwCarpetas = new QTreeWidget(this);
    tvwCarpetas->setObjectName(QStringLiteral("tvwCarpetas"));
    tvwCarpetas->setGeometry(twipsRect(360, 840, 5175, 2835));
    tvwCarpetas->setHeaderHidden(true);
    auto* Label2 =
        new QLabel(QStringLiteral("Seleccione la carpeta raíz para mover los mensajes a la carpeta original "
                                  "que le corresponda (Enviados o Recibidos)"),
                   this);
    Label2->setGeometry(twipsRect(360, 3720, 6360, 480));
    Label2->setWordWrap(true);
    BotAceptar = addPictureButton(*this, QStringLiteral("BotAceptar"), ImagenesMensajeria::Boton("aceptar"),
                                  QStringLiteral(" Aceptar selección "), twipsRect(5760, 840, 1335, 375));
    BotCancelar =
        addPictureButton(*this, QStringLiteral("BotCancelar"), ImagenesMensajeria::Boton("cancelar"),
                         QStringLiteral(" Cancelar selección "), twipsRect(5760, 1320, 1335, 375));
    BotAceptar->setDefault(true);

    auto* raiz = new QTreeWidgetItem(tvwCarpetas, {program::name()});
    // The root has a key like the folders, so choosing it is a real choice: as Label2 tells the
    // user, it sends messages back to their original folder.
    raiz->setData(0, Qt::UserRole, QLatin1String(kRaiz));
    raiz->setIcon(0, ImagenesMensajeria::Fila(QStringLiteral("NORVO")));
    std::vector<Carpeta> carpetas;
    // A folder list that cannot be read is told and leaves the root alone to choose.
    const db::Status status = CargarCarpetas(session.cnnConexion, session.strUsuario, carpetas);
    AnadirCarpetas(raiz, carpetas);
    // expandAll opens the items that exist at the time, so it has to follow the folders.
    tvwCarpetas->expandAll();
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error indefinido. Se ha producido un error al construir el árbol de carpetas."),
            status);
    }

    connect(BotAceptar, &QPushButton::clicked, this, &MoverMensajes::Aceptar);
    // A double click accepts at once. Its item and column arguments are dropped, which Qt allows
    // when a slot takes fewer than the signal sends.
    connect(tvwCarpetas, &QTreeWidget::itemDoubleClicked, this, &MoverMensajes::Aceptar);
    connect(BotCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// With no current item the dialog still closes as accepted and eleccion_ stays unset, so a caller
// must test the choice and not just the dialog's result.
void MoverMensajes::Aceptar() {
    if (const QTreeWidgetItem* nodo = tvwCarpetas->currentItem()) {
        eleccion_ = nodo->data(0, Qt::UserRole).toString();
    }
    accept();
}

} // namespace dovra::Mensajeria
