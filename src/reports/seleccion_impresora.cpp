/*
 * Asks for the printer, the logo and the quality of a report, and then has the report printed or
 * previewed. ImprimirConSeleccion runs the dialog, whose constructor lists the printers and
 * restores the user's last options. The print and preview commands store those options, copy the
 * choice into the shared Imprimir object and accept. Only after the dialog is gone does the report
 * start, reading its settings from that same object.
 */
#include <reports/seleccion_impresora.h>

#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/impresoras.h>
#include <reports/imprimir.h>
#include <reports/propietario_informe.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace dovra::reports {

namespace {

// The window measures are in twips, whereas the icon side is in pixels.
constexpr int kAncho = 7800;
constexpr int kAlto = 5280;
constexpr int kLadoIcono = 52;

// The user's code is read too, so that the update finds the user's row by it.
const QString kConsultaEstado =
    QStringLiteral("SELECT USU1COD, USUBLOG, USUCCAL FROM ACCUSU WHERE USU1COD = ?");
const QString kCalidadPredeterminada = QStringLiteral("Media");
const QString kOrigen = QStringLiteral("Dovra.SeleccionImpresora");

QLabel* Etiqueta(QWidget& padre, const QString& texto, const QRect& lugar) {
    auto* etiqueta = new QLabel(texto, &padre);
    etiqueta->setGeometry(lugar);
    return etiqueta;
}

// The label starts empty; its text comes from MostrarSeleccion whenever the selection changes.
QLabel* EtiquetaAzul(QWidget& padre, const QString& nombre, const QRect& lugar) {
    QLabel* etiqueta = Etiqueta(padre, {}, lugar);
    etiqueta->setObjectName(nombre);
    QPalette azul = etiqueta->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    etiqueta->setPalette(azul);
    return etiqueta;
}

} // namespace

// Builds the controls, connects them and only then loads the data. The order matters: preselecting
// the default printer raises itemSelectionChanged, and that signal fills the name and location
// labels only if it is already connected.
SeleccionImpresora::SeleccionImpresora(Session& session, Imprimir& imp, QWidget* parent)
    : WindowBase({.name = QStringLiteral("SeleccionImpresora"),
                  .caption = QStringLiteral("Imprimir"),
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("IMP"),
                  .centring = Centring::OnShow},
                 parent),
      session_(session), imp_(imp) {
    setBusyPointer();
    addTitleBand(QStringLiteral("Selección de impresora"),
                 QPixmap(picturePath(QStringLiteral("reports"), QStringLiteral("titulo_impresora"))));

    lvwVista = new QListWidget(this);
    lvwVista->setObjectName(QStringLiteral("lvwVista"));
    lvwVista->setGeometry(twipsRect(120, 660, 7560, 1560));
    lvwVista->setViewMode(QListView::IconMode);
    lvwVista->setFlow(QListView::LeftToRight);
    lvwVista->setWrapping(true);
    lvwVista->setMovement(QListView::Static);
    lvwVista->setResizeMode(QListView::Adjust);
    lvwVista->setIconSize(QSize(kLadoIcono, kLadoIcono));
    lvwVista->setWordWrap(true);
    lvwVista->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse events of a list view arrive at its viewport, so a filter on the list itself would not
    // see the right clicks.
    lvwVista->viewport()->installEventFilter(this);

    auto* marcoImpresora = new QGroupBox(QStringLiteral("Impresora seleccionada"), this);
    marcoImpresora->setObjectName(QStringLiteral("fraImpresora"));
    marcoImpresora->setGeometry(twipsRect(120, 2340, 5760, 1080));
    Etiqueta(*marcoImpresora, QStringLiteral("Nombre"), twipsRect(180, 330, 1080, 255));
    labNombre = EtiquetaAzul(*marcoImpresora, QStringLiteral("labNombre"), twipsRect(1320, 330, 4320, 255));
    Etiqueta(*marcoImpresora, QStringLiteral("Ubicación"), twipsRect(180, 690, 1080, 255));
    labUbicacion =
        EtiquetaAzul(*marcoImpresora, QStringLiteral("labUbicacion"), twipsRect(1320, 690, 4320, 255));

    auto* marcoConfiguracion = new QGroupBox(QStringLiteral("Configuración"), this);
    marcoConfiguracion->setObjectName(QStringLiteral("fraConfiguracion"));
    marcoConfiguracion->setGeometry(twipsRect(120, 3540, 5760, 1080));
    chkLogo = new QCheckBox(QStringLiteral("Imprimir logotipo en la cabecera"), marcoConfiguracion);
    chkLogo->setObjectName(QStringLiteral("chkLogo"));
    chkLogo->setGeometry(twipsRect(180, 300, 5400, 285));
    Etiqueta(*marcoConfiguracion, QStringLiteral("Calidad"), twipsRect(180, 690, 1080, 255));
    cmbCalidad = new QComboBox(marcoConfiguracion);
    cmbCalidad->setObjectName(QStringLiteral("cmbCalidad"));
    cmbCalidad->setGeometry(twipsRect(1320, 630, 2040, 315));
    // Both order and wording count. The position becomes intCalidad, and the text is what the
    // user's row stores and what is searched for when it is read back.
    cmbCalidad->addItems({QStringLiteral("Borrador"), QStringLiteral("Baja"), QStringLiteral("Media"),
                          QStringLiteral("Alta")});
    // Nothing is chosen until ObtenerEstadoImpresion has read the user's row.
    cmbCalidad->setCurrentIndex(-1);

    BotImprimir =
        addPictureButton(*this, QStringLiteral("BotImprimir"), QStringLiteral(":/dovra/reports/imprimir.png"),
                         QStringLiteral("Imprimir"), twipsRect(6600, 2400, 600, 600));
    BotImprimir->setToolTip(QStringLiteral(" Imprimir en la impresora seleccionada "));
    BotImprimir->setDefault(true);
    botVista =
        addPictureButton(*this, QStringLiteral("botVista"), QStringLiteral(":/dovra/reports/vista.png"),
                         QStringLiteral("Vista preliminar"), twipsRect(6600, 3060, 600, 600));
    botVista->setToolTip(QStringLiteral(" Vista preliminar "));
    BotCancelar = addPictureButton(*this, QStringLiteral("BotCancelar"),
                                   QStringLiteral(":/dovra/dialogos/cancelar.png"),
                                   QStringLiteral("Cancelar"), twipsRect(6600, 3720, 600, 600));
    BotCancelar->setToolTip(QStringLiteral(" Cancelar impresión "));

    auto* leyenda = new QLabel(this);
    leyenda->setObjectName(QStringLiteral("imgLeyenda"));
    leyenda->setPixmap(QPixmap(QStringLiteral(":/dovra/reports/predeterminada.png")));
    leyenda->setGeometry(twipsRect(180, 4800, 240, 240));
    Etiqueta(*this, QStringLiteral("Impresora predeterminada del sistema"), twipsRect(540, 4815, 4800, 255));

    addHelpPicture();

    mnuEdicion = new QMenu(QStringLiteral("Edición"), this);
    mnuEdicion->setObjectName(QStringLiteral("mnuEdicion"));
    mnuImprimir =
        mnuEdicion->addAction(QStringLiteral("Imprimir"), this, &SeleccionImpresora::PulsarImprimir);
    mnuImprimir->setObjectName(QStringLiteral("mnuImprimir"));
    mnuEdicion->setDefaultAction(mnuImprimir);
    mnuPredet = mnuEdicion->addAction(QStringLiteral("Establecer como impresora predeterminada"), this,
                                      &SeleccionImpresora::EstablecerImpresoraPredeterminada);
    mnuPredet->setObjectName(QStringLiteral("mnuPredet"));

    connect(BotImprimir, &QPushButton::clicked, this, &SeleccionImpresora::PulsarImprimir);
    connect(botVista, &QPushButton::clicked, this, &SeleccionImpresora::PulsarVista);
    connect(BotCancelar, &QPushButton::clicked, this, &SeleccionImpresora::reject);
    connect(lvwVista, &QListWidget::itemClicked, this, &SeleccionImpresora::PulsarElemento);
    connect(lvwVista, &QListWidget::itemSelectionChanged, this, &SeleccionImpresora::MostrarSeleccion);
    connect(lvwVista, &QListWidget::itemDoubleClicked, this, &SeleccionImpresora::DobleClic);

    ConstruirListaImpresoras();
    ObtenerEstadoImpresion();
}

// Rebuilds the list from the printers known to imp_. Items are added in the order of nombres and
// not sorted, so the row of an item is also the index of its printer, which the launch methods
// rely on.
void SeleccionImpresora::ConstruirListaImpresoras() {
    lvwVista->clear();
    const Impresoras& impresoras = imp_.ListaImpresoras();
    const QStringList nombres = impresoras.nombres();
    const QString actual = impresoras.nombreActual();
    QListWidgetItem* elegido = nullptr;
    for (int i = 0; i < nombres.size(); ++i) {
        const bool esActual = nombres.at(i) == actual;
        auto* item = new QListWidgetItem(QIcon(esActual ? QStringLiteral(":/dovra/reports/impresora_p.png")
                                                        : QStringLiteral(":/dovra/reports/impresora_n.png")),
                                         nombres.at(i), lvwVista);
        item->setData(kUbicacion, impresoras.ubicacion(i));
        item->setData(kClaveIcono, esActual ? QStringLiteral("P") : QStringLiteral("N"));
        // If two printers share the default name, both get the default icon but only the first is
        // preselected.
        if (!elegido && esActual) {
            elegido = item;
        }
    }
    const bool hayImpresoras = !nombres.isEmpty();
    // Without printers only printing is turned off; the preview remains available.
    BotImprimir->setEnabled(hayImpresoras);
    mnuImprimir->setEnabled(hayImpresoras);
    // A print system may have printers and no default one: then none is preselected.
    if (elegido) {
        lvwVista->setCurrentItem(elegido);
    }
}

// Shows the name and location of the selected printer, and empties both labels when nothing is
// selected.
void SeleccionImpresora::MostrarSeleccion() {
    const QList<QListWidgetItem*> seleccion = lvwVista->selectedItems();
    const QListWidgetItem* item = seleccion.isEmpty() ? nullptr : seleccion.first();
    labNombre->setText(item ? item->text() : QString());
    labUbicacion->setText(item ? item->data(kUbicacion).toString() : QString());
}

void SeleccionImpresora::PulsarElemento() {
    // Notes that a click reached an item, which DobleClic requires before it prints.
    booElementoPulsado = true;
    MostrarSeleccion();
}

// Prints only if an item was clicked since the last double click that printed. Clearing the flag
// afterwards makes a further double click wait for a new click, which matters when the dialog
// stays open after an error.
void SeleccionImpresora::DobleClic() {
    if (!booElementoPulsado) {
        return;
    }
    PulsarImprimir();
    booElementoPulsado = false;
}

// Makes the selected printer the default one. It is looked up by name in the current printers,
// because the list on screen may be older than they are; if no name matches or the change is
// refused, an error is shown.
void SeleccionImpresora::EstablecerImpresoraPredeterminada() {
    const QList<QListWidgetItem*> seleccion = lvwVista->selectedItems();
    if (seleccion.isEmpty()) {
        return;
    }
    Impresoras& impresoras = imp_.ListaImpresoras();
    const QStringList nombres = impresoras.nombres();
    bool establecida = false;
    for (int i = 0; i < nombres.size(); ++i) {
        if (nombres.at(i) == seleccion.first()->text()) {
            // The call stands to the left of the || so that it runs for each printer of that name,
            // even after one has succeeded. One success is enough.
            establecida = impresoras.establecerActual(i) || establecida;
        }
    }
    if (!establecida) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral(
                "Error inesperado. Se ha producido un error al establecer la impresora predeterminada."),
            ErrorInfo(db::errors::kUnspecified,
                      QStringLiteral("La impresora %1 ya no está instalada.").arg(seleccion.first()->text()),
                      kOrigen));
    }
    // Needed in both outcomes, to move the default icon or to drop a printer that is gone. It
    // comes last because clearing the list destroys the items that seleccion points to.
    ConstruirListaImpresoras();
}

// Restores the logo option and the quality from the user's row in ACCUSU. On a failed query the
// controls stay as the constructor left them.
void SeleccionImpresora::ObtenerEstadoImpresion() {
    db::Recordset estado;
    if (const db::Status abierto = estado.open(session_.cnnConexion, kConsultaEstado, {session_.strUsuario});
        !abierto.ok()) {
        Ficheros::MostrarError(this, true,
                               QStringLiteral("Error de base de datos. Se ha producido un error al intentar "
                                              "obtener el estado de impresión."),
                               abierto);
        return;
    }
    // Only a stored T checks the box; other values leave it clear.
    chkLogo->setChecked(estado.value(QStringLiteral("USUBLOG")).toString() == QLatin1String("T"));
    // A quality that is none of the list's reads as the one of a user who never chose.
    const int calidad = cmbCalidad->findText(estado.value(QStringLiteral("USUCCAL")).toString());
    cmbCalidad->setCurrentIndex(calidad >= 0 ? calidad : cmbCalidad->findText(kCalidadPredeterminada));
}

// Stores the logo option and the quality in the user's row, in the form ObtenerEstadoImpresion
// reads. Without such a row nothing is written.
void SeleccionImpresora::GrabarEstadoImpresion() {
    // The choice is a convenience: when it cannot be stored, the report goes on all the same.
    db::Recordset estado;
    if (!estado.open(session_.cnnConexion, kConsultaEstado, {session_.strUsuario}, db::LockType::Optimistic)
             .ok() ||
        estado.eof()) {
        return;
    }
    db::Status grabado = estado.setValue(QStringLiteral("USUBLOG"),
                                         chkLogo->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
    if (grabado.ok()) {
        grabado = estado.setValue(QStringLiteral("USUCCAL"), cmbCalidad->currentText());
    }
    if (grabado.ok()) {
        grabado = estado.update();
    }
    if (!grabado.ok()) {
        // Drops the half-made edit, so that the record is not left with pending values.
        estado.cancelUpdate();
    }
}

// The options are stored before the launch, so they are remembered even if no printer is selected
// and the launch ends in an error.
void SeleccionImpresora::PulsarImprimir() {
    GrabarEstadoImpresion();
    LanzarImpresion();
}

void SeleccionImpresora::PulsarVista() {
    GrabarEstadoImpresion();
    LanzarVistaPreliminar();
}

// Hands the printer and the options to imp_ and accepts. Without a selected printer it shows an
// error, leaves imp_ and choice_ untouched and keeps the dialog open.
void SeleccionImpresora::LanzarImpresion() {
    const QList<QListWidgetItem*> seleccion = lvwVista->selectedItems();
    if (seleccion.isEmpty()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error inesperado. Se ha producido un error al lanzar el proceso de impresión."),
            ErrorInfo(db::errors::kUnspecified, QStringLiteral("No hay ninguna impresora seleccionada."),
                      kOrigen));
        return;
    }
    choice_ = PrintChoice::Printer;
    imp_.booVistaPreliminar = false;
    // The row serves as printer index because both follow the order of nombres.
    imp_.intImpresora = lvwVista->row(seleccion.first());
    imp_.booImprimirLogo = chkLogo->isChecked();
    // Turns the position in the list into a negative code: Borrador at 0 gives -1, Media at 2
    // gives -3 and Alta at 3 gives -4.
    imp_.intCalidad = -1 - cmbCalidad->currentIndex();
    accept();
}

// Fills the same settings as LanzarImpresion, but a missing selection becomes kSinImpresora
// instead of an error, and the preview is set to open at page 1.
void SeleccionImpresora::LanzarVistaPreliminar() {
    // Without a printer the preview still shows the report; only its print command stays off.
    const QList<QListWidgetItem*> seleccion = lvwVista->selectedItems();
    choice_ = PrintChoice::Preview;
    imp_.booVistaPreliminar = true;
    imp_.intImpresora = seleccion.isEmpty() ? Imprimir::kSinImpresora : lvwVista->row(seleccion.first());
    imp_.booImprimirLogo = chkLogo->isChecked();
    imp_.intCalidad = -1 - cmbCalidad->currentIndex();
    imp_.intPaginaMostrar = 1;
    accept();
}

// Opens the context menu at a point given in viewport coordinates. An unselected item under the
// pointer is selected first, because the menu commands act on the selection; a click on empty
// space keeps the current one.
void SeleccionImpresora::AbrirMenu(const QPoint& posicion) {
    if (QListWidgetItem* item = lvwVista->itemAt(posicion); item && !item->isSelected()) {
        lvwVista->clearSelection();
        lvwVista->setCurrentItem(item);
    }
    // The popup needs screen coordinates, hence the mapping. Passing mnuImprimir places the menu
    // with that entry under the pointer.
    mnuEdicion->popup(lvwVista->viewport()->mapToGlobal(posicion), mnuImprimir);
}

// Opens the menu when the right button is released over the printer list and consumes that event.
// Everything else goes on to QDialog.
bool SeleccionImpresora::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // The cast is valid only because the event type has just been checked.
        const auto* raton = static_cast<QMouseEvent*>(event);
        if (watched == lvwVista->viewport() && raton->button() == Qt::RightButton) {
            AbrirMenu(raton->position().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the dialog and then the report. Cancelling leaves an open preview as it is; otherwise that
// preview is closed before informe starts again with the new settings.
void ImprimirConSeleccion(Session& session, Imprimir& imp, PropietarioInforme& informe, QWidget* ventana) {
    setBusyPointer();
    PrintChoice eleccion = PrintChoice::Cancel;
    {
        SeleccionImpresora seleccion(session, imp, ventana);
        showModal(seleccion);
        // The choice is copied out because the dialog is destroyed at the end of this block,
        // before the report begins.
        eleccion = seleccion.choice();
    }
    setDefaultPointer();
    if (eleccion == PrintChoice::Cancel) {
        return;
    }
    imp.CerrarVistaPreliminar();
    informe.ImprimirInforme();
}

} // namespace dovra::reports
