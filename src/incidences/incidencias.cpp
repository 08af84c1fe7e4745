/*
 * Entry window for one new incidence of a given kind: 1 takes its origin from customers, 2 from
 * suppliers and 3 from employees. The constructor builds the controls and hands the editing
 * controller a set of hooks; the controller then calls them to prepare the window, validate, take
 * a number, write the record and its deciders, and check the origin at the commit. Validation,
 * writing and the origin check take the form's values through Datos, so they judge the same data.
 * numero_ stays without a value until a save takes one, and decisoresLeidos_ holds the deciders as
 * last saved.
 */
#include <incidences/incidencias.h>

#include <incidences/datos_decisores.h>
#include <incidences/entry_fields.h>
#include <incidences/hoja_alta_incidencia.h>
#include <incidences/lista_clases.h>
#include <incidences/mensajes_alta_incidencia.h>

#include <access/usuarios_sel.h>
#include <customers/clientes_sel.h>
#include <db/connection.h>
#include <foundation/combo_choice.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/lookups.h>
#include <foundation/picker_base.h>
#include <foundation/pictures.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <suppliers/proveedores_sel.h>

#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace dovra {
namespace {

constexpr int kAncho = 10065;
constexpr int kAlto = 6360;
constexpr int kIzquierdaBotones = 8520;

QString carpeta() {
    return ListaClases::Carpeta();
}

// The key is part of the picture names. Kinds other than 2 and 3 fall to the customers' key, so a
// new kind needs its own case here.
QString clave(qint16 tipo) {
    return tipo == 2 ? QStringLiteral("PRO") : tipo == 3 ? QStringLiteral("INT") : QStringLiteral("CLI");
}

QComboBox* lista(QWidget& ventana, const char* nombre, const QRect& sitio) {
    auto* combo = new QComboBox(&ventana);
    combo->setObjectName(QLatin1String(nombre));
    combo->setGeometry(sitio);
    // The window filters the list's events, which is how eventFilter learns that the picker is
    // wanted.
    combo->installEventFilter(&ventana);
    return combo;
}

QLabel* lupa(QWidget& ventana, const char* nombre, int x, int y) {
    auto* imagen = new QLabel(&ventana);
    imagen->setObjectName(QLatin1String(nombre));
    imagen->setPixmap(QPixmap(picturePath(carpeta(), QStringLiteral("botones/listado"))));
    imagen->setToolTip(QStringLiteral(" Ir a listado de selección "));
    imagen->setGeometry(twipsRect(x, y, 255, 285));
    imagen->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the click on the picture also reaches the window through
    // eventFilter.
    imagen->installEventFilter(&ventana);
    return imagen;
}

// Selects the entry of the code, adding it at its alphabetical place when the list lacks it; codes match
// and texts sort without regard to case.
void elegir(QComboBox& combo, const QString& codigo, const QString& textoEntrada) {
    QCollator orden;
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    // The comparison holds a reference to the local collator, so it may be used during this call
    // but not kept after it.
    chooseOrInsert(combo, codigo, textoEntrada,
                   {.compare = [&orden](const QString& a, const QString& b) { return orden.compare(a, b); },
                    .match = Qt::MatchFixedString});
}

} // namespace

Incidencias* Incidencias::Abrir(Session& session, qint16 tipo) {
    return openLoaded<Incidencias>(session, tipo);
}

Incidencias::Incidencias(Session& session, qint16 tipo)
    : EntryWindow(session,
                  {.name = QStringLiteral("Incidencias"),
                   .caption = QStringLiteral("Incidencia"),
                   .widthTwips = kAncho,
                   .heightTwips = kAlto,
                   .helpKey = DatosAltaIncidencia::ClaveAyuda()},
                  MensajesAltaIncidencia::ErrorImpresion()),
      tipo_(tipo) {
    // The window's icon and the title picture both follow the kind, through names such as
    // "filas/PRO_32" and "titulo_alta_PRO".
    setWindowIcon(pictureIcon(carpeta(), QStringLiteral("filas/%1_32").arg(clave(tipo))));
    addTitleBand(DatosAltaIncidencia::Titulo(tipo),
                 QPixmap(picturePath(carpeta(), QStringLiteral("titulo_alta_%1").arg(clave(tipo)))));
    addFields();
    addDeciders();
    addCommands({.folder = carpeta(),
                 .left = kIzquierdaBotones,
                 .printCaption = QStringLiteral(" Imprimir incidencia "),
                 .sheet = true,
                 .printOnceSaved = true});
    connect(BotImportar, &QPushButton::clicked, this, &Incidencias::ImportarExcel);
    connect(BotExportar, &QPushButton::clicked, this, &Incidencias::ExportarExcel);
    // The controller is set up after the fields exist, because its setup copies the pointers that
    // addFields assigns; called earlier it would receive unset ones.
    addController();
    addHelpPicture(twipsRect(9570, 5880, 285, 270));
}

Incidencias::~Incidencias() = default;

void Incidencias::addFields() {
    const EntryHeadingFields cabecera =
        // The date stands a little right of the number so that the number's caption reads apart from the
        // date's with today's fonts; the detector's picture and list move with it.
        addEntryHeading(*this, {.numberCaption = "Nº de incidencia",
                                .dateX = 2040,
                                .detectorCaption = "Detector de la incidencia",
                                .detectorX = 3630});
    TxtCodigo = cabecera.TxtCodigo;
    dtpFAlta = cabecera.dtpFAlta;
    // The picture starts at the detectorX given above, 3630, and its list 360 twips further on, at
    // 3990. The three values have to be moved together.
    ImgListadoDetector = lupa(*this, "ImgListadoDetector", 3630, 960);
    TxtDetector = lista(*this, "TxtDetector", twipsRect(3990, 960, 4185, 315));

    // This caption is kept in a member because DibujarInforme prints its text as the label of the
    // origin.
    LabIncidencia = addEntryCaption(*this, "LabIncidencia", "Origen", 360, 1320);
    imgListado = lupa(*this, "imgListado", 360, 1560);
    TxtOrigen = lista(*this, "TxtOrigen", twipsRect(720, 1560, 6135, 315));

    addEntryCaption(*this, "Label7", "Gravedad", 7080, 1320);
    TxtGravedad = lista(*this, "TxtGravedad", twipsRect(7080, 1560, 1095, 315));
    for (int gravedad = 1; gravedad <= 5; ++gravedad) {
        // The number is stored as the entry's data as well as its text; Datos reads the data.
        TxtGravedad->addItem(QString::number(gravedad), gravedad);
    }
    // Adding the first entry to an empty combo box selects it, so the selection is cleared;
    // otherwise gravity 1 would look like a choice of the user.
    TxtGravedad->setCurrentIndex(-1);

    addEntryCaption(*this, "Label5", "Descripción de la incidencia", 360, 1920);
    TxtDescripcion = addEntryText(*this, "TxtDescripcion", twipsRect(360, 2160, 7815, 975));
    addEntryCaption(*this, "Label6", "Solución inmediata", 360, 3240);
    TxtSolucion = addEntryText(*this, "TxtSolucion", twipsRect(360, 3480, 7815, 975));
}

// The hooks capture this window, so they must not be called once it is gone.
void Incidencias::addController() {
    EditingSetup setup;
    setup.recordSql = DatosAltaIncidencia::ConsultaRegistro();
    // The menu's grant suffices: every user who holds the functionality may register incidences.
    setup.grant = heldGrantFor(session_, DatosAltaIncidencia::Funcionalidad(tipo_));
    setup.dataControls = {dtpFAlta, TxtDetector, TxtOrigen, TxtGravedad, TxtDescripcion, TxtSolucion};
    setup.readFailure = MensajesAltaIncidencia::ErrorCarga();
    setup.validateUnchanged = true;

    EditingHooks hooks;
    hooks.saveFailure = saveFailureMessage(MensajesAltaIncidencia::ErrorGrabar());
    // The record read is not used: the window registers new incidences, so Preparar fills in the
    // starting values instead.
    hooks.read = [this](const db::Recordset&, bool) { Preparar(); };
    hooks.validate = [this] { return ValidarIncidencia(); };
    // The number of the first save, taken from the counter: a save that fails keeps it, and the next one
    // inserts the incidence under the same number.
    hooks.newKey = [this] {
        return numero_ > 0 ? QVariant(numero_)
                           : takeNumber(DatosAltaIncidencia::Contador(),
                                        MensajesAltaIncidencia::ErrorGrabar(), *TxtCodigo, numero_);
    };
    hooks.write = [this](db::Recordset& registro, bool nueva) {
        // Datos is called when the controller writes, so the record gets what the form shows at
        // that moment, together with the session's user and the current time.
        return DatosAltaIncidencia::Escribir(registro, Datos(), nueva, numero_, session_.strUsuario,
                                             QDateTime::currentDateTime());
    };
    hooks.writeDependents = [this](db::Connection& connection) {
        // The deciders are written under the incidence's number, so this depends on newKey having
        // set numero_. Both the deciders last saved and the current ones are passed.
        return DatosDecisores::ReescribirDecisores(connection, numero_, decisoresLeidos_, CodigosDecisores());
    };
    hooks.commitGuards << [this](db::Connection& connection) { return OrigenExiste(connection); };
    // The baseline moves on once a save has succeeded. If it were updated earlier, a failed save
    // would leave it describing deciders that are not stored.
    hooks.saved = [this] { decisoresLeidos_ = CodigosDecisores(); };
    EntryWindow::addController(std::move(setup), std::move(hooks));
}

// The first activation: what the window shows of a new incidence.
void Incidencias::Preparar() {
    // The detectors have to be loaded before the session's user is looked up among them at the
    // end. A user who is not in the list gives index -1, which leaves the detector unselected.
    CargarDetectores();
    CargarOrigenes();
    if (loadFailed_) {
        // A window whose lists could not be read cannot save.
        BotAceptar->setEnabled(false);
        BotGrabar->setEnabled(false);
        BotImportar->setEnabled(false);
    }
    // This shows the expected number without setting numero_; the real one is taken in newKey at
    // the first save.
    showNextNumber(DatosAltaIncidencia::Contador(), *TxtCodigo);
    dtpFAlta->setDate(QDate::currentDate());
    // Codes compare without regard to case, as the login takes them.
    TxtDetector->setCurrentIndex(
        TxtDetector->findData(session_.strUsuario, Qt::UserRole, Qt::MatchFixedString));
}

void Incidencias::CargarDetectores() {
    std::vector<DatosAltaIncidencia::Entrada> entradas;
    const db::Status status = DatosAltaIncidencia::CargarDetectores(controller_->connection(), entradas);
    // Whatever was read is shown even after a failure, but loadFailed_ then makes Preparar switch
    // the saving buttons off.
    TxtDetector->clear();
    for (const auto& entrada : entradas) {
        TxtDetector->addItem(entrada.texto, entrada.codigo);
    }
    if (!status.ok()) {
        loadFailed_ = true;
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, MensajesAltaIncidencia::ErrorDetectores(),
                                       status);
    }
}

void Incidencias::CargarOrigenes() {
    std::vector<DatosAltaIncidencia::Entrada> entradas;
    const db::Status status = DatosAltaIncidencia::CargarOrigenes(controller_->connection(), tipo_, entradas);
    TxtOrigen->clear();
    for (const auto& entrada : entradas) {
        TxtOrigen->addItem(entrada.texto, entrada.codigo);
    }
    // Unlike the detector, the origin has no default. Without this line the combo box would keep
    // the first entry selected, and the incidence could be saved with an origin nobody chose.
    TxtOrigen->setCurrentIndex(-1);
    if (!status.ok()) {
        loadFailed_ = true;
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, MensajesAltaIncidencia::ErrorOrigenes(), status);
    }
}

void Incidencias::SeleccionarDetector() {
    // An empty result means that nothing was picked, and the current detector stays.
    if (const auto elegido = pick([this] { return std::make_unique<UsuariosSel>(session_, this); })) {
        elegir(*TxtDetector, elegido->code, elegido->name);
    }
}

// Customers are offered withdrawn or not; suppliers and employees only active.
void Incidencias::SeleccionarOrigen() {
    // The return type is written out because the branches create different picker classes, and a
    // lambda cannot deduce one common type from them.
    const auto selector = [this]() -> std::unique_ptr<PickerBase> {
        if (tipo_ == 1) {
            return std::make_unique<ClientesSel>(session_, this, false);
        }
        if (tipo_ == 2) {
            return std::make_unique<ProveedoresSel>(session_, this);
        }
        return std::make_unique<UsuariosSel>(session_, this);
    };
    if (const auto elegido = pick(selector)) {
        // The text is composed as the kind requires, so an origin missing from the list can be
        // inserted with it. This matters for withdrawn customers, which the picker also offers.
        elegir(*TxtOrigen, elegido->code,
               DatosAltaIncidencia::TextoOrigen(tipo_, elegido->code, elegido->name));
    }
}

// A list without a selection gives an empty code, or 0 for the gravity, so that Validar can tell a
// missing choice from a real one; the gravities offered run from 1 to 5.
DatosAltaIncidencia::DatosAlta Incidencias::Datos() const {
    return {tipo_,
            dtpFAlta->date(),
            TxtOrigen->currentIndex() >= 0 ? TxtOrigen->currentData().toString() : QString(),
            TxtDetector->currentIndex() >= 0 ? TxtDetector->currentData().toString() : QString(),
            TxtGravedad->currentIndex() >= 0 ? TxtGravedad->currentData().toInt() : 0,
            TxtDescripcion->toPlainText(),
            TxtSolucion->toPlainText()};
}

bool Incidencias::ValidarIncidencia() {
    // The order matters: when readWhole refuses, the values are not validated at all. The current
    // date is passed in for the check.
    return readWhole() && accepted(DatosAltaIncidencia::Validar(Datos(), QDate::currentDate()));
}

// Under the write lock at the commit: the origin chosen still exists, withdrawn or not; an origin another
// workstation deleted meanwhile refuses the save rather than store a code nobody has.
bool Incidencias::OrigenExiste(db::Connection& connection) {
    // Just a definite yes passes. Both false and an empty optional, which is no answer at all,
    // refuse the save.
    const std::optional<bool> existe = DatosAltaIncidencia::ExisteOrigen(connection, tipo_, Datos().origen);
    if (existe == std::optional<bool>(true)) {
        return true;
    }
    db::Recordset ninguno;
    Ficheros::MostrarErrorRegistro(
        this, ninguno, true, MensajesAltaIncidencia::ErrorCodigoOrigen(),
        db::Status(
            db::errors::kRowDeleted,
            QStringLiteral("El origen \"%1\" no existe en la base de datos.").arg(TxtOrigen->currentText())));
    return false;
}

void Incidencias::DibujarInforme(reports::Imprimir& imp) {
    // The values are matched to the sheet's fields by position, so their order must follow
    // HojaAltaIncidencia. The sheet gets the visible texts of the lists, not their codes.
    DibujarHojaAltaIncidencia(imp, {TxtCodigo->text(), TxtDetector->currentText(), LabIncidencia->text(),
                                    TxtOrigen->currentText(), TxtGravedad->currentText(),
                                    TxtDescripcion->toPlainText(), TxtSolucion->toPlainText(),
                                    NombresDecisores()});
}

// Returning true consumes the event, so the control itself does not handle it as well.
bool Incidencias::eventFilter(QObject* watched, QEvent* event) {
    if (asksForPicker(watched, *event, ImgListadoDetector, TxtDetector)) {
        SeleccionarDetector();
        return true;
    }
    if (asksForPicker(watched, *event, imgListado, TxtOrigen)) {
        SeleccionarOrigen();
        return true;
    }
    // The event type is tested before the cast, since other events reaching this filter are not
    // key events.
    if (watched == lvwDecisores && event->type() == QEvent::KeyPress) {
        const auto& tecla = static_cast<const QKeyEvent&>(*event);
        if (tecla.key() == Qt::Key_Insert) {
            AgregarDecisores();
            return true;
        }
        if (tecla.key() == Qt::Key_Delete) {
            QuitarDecisores();
            return true;
        }
        // The modifiers must be exactly Ctrl: with Shift held as well, the key goes on to the base
        // class.
        if (tecla.key() == Qt::Key_E && tecla.modifiers() == Qt::ControlModifier) {
            lvwDecisores->selectAll();
            return true;
        }
    }
    // The base window still has to see the events not handled here.
    return EntryWindow::eventFilter(watched, event);
}

} // namespace dovra
