/*
 * Lets the user choose one export template among those stored for a given export point and kind.
 * The constructor builds the window and then fills the list from PLAPLA. The accept button, the
 * menu entry, the space bar and the opening of a row all lead to SeleccionarPlantilla, which keeps
 * the code of the current row in chosen_ and accepts the dialog. Cancelling rejects it and leaves
 * chosen_ alone.
 */
#include <reports/plantillas_sel.h>

#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/plantilla_vista.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace dovra::reports {

namespace {

// Window size in twips, 1440 to the inch: a height of 5040 is 3.5 inches.
constexpr int kAncho = 6960;
constexpr int kAlto = 5040;

} // namespace

// tipo and punto are the filter of the list and must be set before CargarPlantillas runs at the
// end. The list is created before the key handler, the view menus and the popup connection, which
// all refer to it.
PlantillasSel::PlantillasSel(Session& session, QWidget* propietario, const QString& tipo, qint32 punto)
    : WindowBase({.name = QStringLiteral("PlantillasSel"),
                  .caption = QStringLiteral("Selección de plantilla de exportación"),
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("SEL")},
                 propietario),
      session_(session), strTipoPlantilla(tipo), intPuntoExportacion(punto) {
    setBusyPointer();
    addTitleBand(QStringLiteral("Listado de plantillas"),
                 QPixmap(picturePath(kTemplatePictures, QStringLiteral("titulo"))));

    // botVista and kViewButtons run in parallel: the index picks the picture and the tip, and is
    // also the view number handed to pulsarVista.
    for (std::size_t boton = 0; boton < botVista.size(); ++boton) {
        botVista[boton] =
            addPictureButton(*this, QStringLiteral("botVista(%1)").arg(boton),
                             picturePath(QStringLiteral("lista"), QLatin1String(kViewButtons[boton].picture)),
                             QString::fromUtf8(kViewButtons[boton].toolTip).trimmed(),
                             twipsRect(120, 720 + int(boton) * 360, 330, 330));
        botVista[boton]->setToolTip(QString::fromUtf8(kViewButtons[boton].toolTip));
        botVista[boton]->setIconSize(QSize(16, 16));
        // The index is captured by value because the loop variable is gone by the time of a click.
        connect(botVista[boton], &QPushButton::clicked, this, [this, boton] { pulsarVista(int(boton)); });
    }

    lvwVista = templateList(this, false);
    lvwVista->setGeometry(twipsRect(540, 720, 4935, 3495));
    // A double click chooses only after a click on an item since the last one that chose.
    connect(lvwVista, &RegisterList::rowOpened, this, &PlantillasSel::SeleccionarPlantilla);
    // Only the space bar is taken here; for other keys the false leaves the handling to the list.
    lvwVista->setKeyHandler([this](QKeyCombination tecla) {
        if (tecla.key() != Qt::Key_Space) {
            return false;
        }
        SeleccionarPlantilla();
        return true;
    });

    BotAceptar =
        addPictureButton(*this, QStringLiteral("BotAceptar"), QStringLiteral(":/dovra/dialogos/aceptar.png"),
                         QStringLiteral("Aceptar selección"), twipsRect(5640, 720, 1215, 375));
    BotAceptar->setToolTip(QStringLiteral(" Aceptar selección "));
    // As the default button of the dialog it also answers the Enter key.
    BotAceptar->setDefault(true);
    connect(BotAceptar, &QPushButton::clicked, this, &PlantillasSel::SeleccionarPlantilla);
    BotCancelar = addPictureButton(*this, QStringLiteral("BotCancelar"),
                                   QStringLiteral(":/dovra/dialogos/cancelar.png"),
                                   QStringLiteral("Cancelar selección"), twipsRect(5640, 1200, 1215, 375));
    BotCancelar->setToolTip(QStringLiteral(" Cancelar selección "));
    connect(BotCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* imgConsejo = new QLabel(this);
    imgConsejo->setObjectName(QStringLiteral("imgConsejo"));
    imgConsejo->setPixmap(QPixmap(QStringLiteral(":/dovra/dialogos/informacion.png")));
    imgConsejo->setScaledContents(true);
    imgConsejo->setGeometry(twipsRect(120, 4380, 480, 480));
    auto* labConsejo =
        new QLabel(QStringLiteral("Seleccione la plantilla que desee utilizar para la exportación"), this);
    labConsejo->setObjectName(QStringLiteral("labConsejo"));
    // Beside the picture, on a second line where the font needs it.
    labConsejo->setGeometry(twipsRect(720, 4380, 5400, 480));
    labConsejo->setWordWrap(true);
    addHelpPicture(twipsRect(6300, 4380, 480, 480));

    mnuEdicion = new QMenu(QStringLiteral("Edición"), this);
    mnuEdicion->setObjectName(QStringLiteral("mnuEdicion"));
    mnuSeleccionar = mnuEdicion->addAction(QStringLiteral("Seleccionar"));
    mnuSeleccionar->setObjectName(QStringLiteral("mnuSeleccionar"));
    mnuEdicion->setDefaultAction(mnuSeleccionar);
    connect(mnuSeleccionar, &QAction::triggered, this, &PlantillasSel::SeleccionarPlantilla);
    mnuEdicion->addSeparator();
    addViewMenus(*mnuEdicion, *lvwVista);
    connect(lvwVista, &RegisterList::popupRequested, mnuEdicion,
            [this](const QPoint& donde) { mnuEdicion->popup(donde); });

    // Comes last because it writes into the list built above and may show an error over this
    // window.
    CargarPlantillas();
}

// Fills the list with the templates of the point and kind. Names may repeat, so the code is the
// second sort key and keeps equal names in a stable order. If the query fails, the error is shown
// and the list is not loaded.
void PlantillasSel::CargarPlantillas() {
    const db::Status estado =
        rsTabla.open(session_.cnnConexion,
                     QStringLiteral("SELECT PLA1COD, PLACNOM FROM PLAPLA WHERE FUP2COD = ? AND PLACTIP = ? "
                                    "ORDER BY PLACNOM, PLA1COD"),
                     {intPuntoExportacion, strTipoPlantilla});
    if (!estado.ok()) {
        Ficheros::MostrarErrorRegistro(this, rsTabla, true, DatabaseTexts::tableAccessFailure(), estado);
        return;
    }
    std::vector<ListRow> filas;
    for (db::Status moved; moved.ok() && !rsTabla.eof(); moved = rsTabla.moveNext()) {
        filas.push_back(templateRow(rsTabla.value(QStringLiteral("PLA1COD")).toLongLong(),
                                    rsTabla.value(QStringLiteral("PLACNOM")).toString(), strTipoPlantilla));
    }
    lvwVista->load(std::move(filas));
    lvwVista->arrange(RegisterList::Arrangement::Left);
    lvwVista->arrange(RegisterList::Arrangement::Top);
}

// With an empty list nothing happens and the dialog stays open, so that it cannot be accepted when
// there is no template to choose.
void PlantillasSel::SeleccionarPlantilla() {
    if (lvwVista->count() == 0) {
        return;
    }
    const int elegida = lvwVista->current();
    // Without a current row chosen_ keeps the value it had, and the dialog is accepted all the
    // same.
    if (elegida >= 0) {
        chosen_ = lvwVista->code(elegida).toInt();
    }
    accept();
}

void PlantillasSel::pulsarVista(int boton) {
    changeView(*lvwVista, boton);
    // The click took the focus to the button; giving it back lets the space bar and the arrow keys
    // work on the list again.
    lvwVista->focusList();
}

} // namespace dovra::reports
