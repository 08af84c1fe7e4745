/*
 * Runs the window that edits one annotation, new or stored. The constructor builds the controls
 * and then an EditingController, whose hooks call back into the window: reading goes through
 * CargarAnotacion, and saving through ValidarHora, TomarNumero, Datos and finally Grabada. Cargar
 * must fill the three lists before a record is shown, because owner, state and category are
 * selected by looking their codes up there. What no field holds lives in strNotas_, aviso_ and
 * regla_, which the dialogs change and Datos merges with the fields, while guardada_ keeps the
 * annotation as last read or saved.
 */
#include <agenda/detalle_anotacion.h>

#include <agenda/campo_hora.h>
#include <agenda/controles_agenda.h>
#include <agenda/imagenes_agenda.h>
#include <agenda/vistas_agenda.h>

#include <db/recordset.h>
#include <foundation/caption_fit.h>
#include <foundation/database_texts.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/key_counters.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <messaging/grabadora_voz.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra::Agenda {
namespace {

// All of these are twips, converted by twipsRect where controls are placed: the window's size,
// then the left edges of the button column and of the field column beside the calendar.
constexpr int kAncho = 9000;
constexpr int kAlto = 6840;
constexpr int kColumnaBotones = 7560;
constexpr int kCampos = 4080;

const QString kErrorLectura = QStringLiteral(
    "Error de base de datos. Se ha producido un error al leer el registro de la base de datos.");
const QString kErrorGrabacion = DatabaseTexts::saveFailure();
const QString kErrorUsuarios = DatabaseTexts::userListFailure();
const QString kErrorEstados =
    QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista de estados.");
const QString kErrorCategorias =
    QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista de categorías.");

QComboBox* desplegable(QWidget& ventana, const char* nombre, int y) {
    auto* combo = new QComboBox(&ventana);
    combo->setObjectName(QLatin1String(nombre));
    combo->setGeometry(twipsRect(kCampos, y, 3000, 315));
    return combo;
}

// Fills a list from a query whose first column is the code kept as item data and whose second is the
// text shown; false (after telling the user) when the query fails.
bool llenar(QWidget* ventana, db::Connection& conexion, QComboBox& lista, const QString& sql,
            const QString& error, const std::function<QIcon(const db::Recordset&)>& icono = {}) {
    lista.clear();
    db::Recordset filas;
    db::Status status = filas.open(conexion, sql);
    // A moveNext that fails also ends the loop, and its status is tested below, so a failure
    // halfway is reported like one on opening. The rows added up to then stay in the list.
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        lista.addItem(icono ? icono(filas) : QIcon(), filas.value(1).toString(), filas.value(0));
    }
    if (!status.ok()) {
        Ficheros::MostrarErrorRegistro(ventana, filas, true, error, status);
        return false;
    }
    return true;
}

} // namespace

DetalleAnotacion* DetalleAnotacion::Abrir(Session& session, const AperturaAnotacion& apertura) {
    return openLoaded<DetalleAnotacion>(session, apertura);
}

DetalleAnotacion::DetalleAnotacion(Session& session, AperturaAnotacion apertura)
    : WindowBase({.name = QStringLiteral("DetalleAnotacion"),
                  .caption = QStringLiteral("Anotación"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("AGE_NUE"),
                  .deleteOnClose = true}),
      session_(session), apertura_(std::move(apertura)) {
    // The order matters: addController copies the pointers of the fields and buttons into its
    // setup, so both groups must exist by then.
    addTitleBand(QStringLiteral("Detalle de anotación"), ImagenesAgenda::Titulo("anotacion"));
    addFields();
    addButtons();
    addVoz();
    controller_ = addController();
    addHelpPicture();
    // The month view grows where today's font needs more for its day names and seven columns; what stands
    // beside it moves on, the window growing with it.
    const QSize falta = mvwFecha->sizeHint() - mvwFecha->size();
    growInWindow(*mvwFecha, falta.width(), falta.height());
}

DetalleAnotacion::~DetalleAnotacion() = default;

void DetalleAnotacion::addFields() {
    mvwFecha = new QCalendarWidget(this);
    mvwFecha->setObjectName(QStringLiteral("mvwFecha"));
    mvwFecha->setGeometry(twipsRect(240, 720, 3600, 2760));
    mvwFecha->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    ControlesAgenda::Etiqueta(*this, "Label1", QStringLiteral("Hora"), kCampos, 720);
    // CargarAnotacion sets no time for a new annotation, so this 0:00 is the time it starts with.
    // The ticked chkAlerta below is a starting value in the same way.
    txtHora = new QLineEdit(QStringLiteral("0:00"), this);
    txtHora->setObjectName(QStringLiteral("txtHora"));
    txtHora->setGeometry(twipsRect(kCampos, 960, 900, 315));
    udnHora = new FlechasHora(this);
    udnHora->setGeometry(twipsRect(kCampos + 900, 960, 255, 315));
    UnirCampoHora(*txtHora, *udnHora);

    ControlesAgenda::Etiqueta(*this, "Label2", QStringLiteral("Propietario"), kCampos, 1380);
    cmbUsuario = desplegable(*this, "cmbUsuario", 1620);
    ControlesAgenda::Etiqueta(*this, "Label3", QStringLiteral("Estado"), kCampos, 2040);
    cmbEstado = desplegable(*this, "cmbEstado", 2280);
    ControlesAgenda::Etiqueta(*this, "Label4", QStringLiteral("Categoría"), kCampos, 2700);
    icmCategoria = desplegable(*this, "icmCategoria", 2940);

    chkPrivada = new QCheckBox(QStringLiteral("Anotación privada"), this);
    chkPrivada->setObjectName(QStringLiteral("chkPrivada"));
    chkPrivada->setGeometry(twipsRect(240, 3600, 2400, 285));
    chkAlerta = new QCheckBox(QStringLiteral("Mostrar ventana de alerta"), this);
    chkAlerta->setObjectName(QStringLiteral("chkAlerta"));
    chkAlerta->setGeometry(twipsRect(kCampos, 3600, 3000, 285));
    chkAlerta->setChecked(true);

    ControlesAgenda::Etiqueta(*this, "Label5", QStringLiteral("Descripción"), 240, 3960);
    txtDescripcion = new QPlainTextEdit(this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setGeometry(twipsRect(240, 4200, 6840, 2160));
    txtDescripcion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Setting the date from code also emits selectionChanged. cargado_ stays false until the first
    // CargarAnotacion has finished, so the date filled in there does not count as a change by the
    // user.
    connect(mvwFecha, &QCalendarWidget::selectionChanged, this, [this] {
        if (cargado_) {
            controller_->setModified();
        }
    });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, which is
    // why CargarAnotacion calls ComprobarPrivada itself.
    connect(cmbUsuario, &QComboBox::activated, this, [this] { ComprobarPrivada(); });
    // The window sees Ctrl+A and Ctrl+S before the control that has the focus.
    for (QWidget* control : std::initializer_list<QWidget*>{
             mvwFecha, txtHora, cmbUsuario, cmbEstado, icmCategoria, txtDescripcion, chkPrivada, chkAlerta}) {
        control->installEventFilter(this);
    }
}

// Places a column of buttons 480 twips apart, the row number giving the height: row 0 starts at
// 720 and row 8 at 720 + 8 * 480 = 4560. The two navigation buttons stand apart, to the left of
// that column.
void DetalleAnotacion::addButtons() {
    const auto boton = [this](const char* nombre, const char* dibujo, const char* ayuda, int fila) {
        return addPictureButton(*this, QLatin1String(nombre), ImagenesAgenda::Boton(dibujo),
                                QString::fromUtf8(ayuda),
                                twipsRect(kColumnaBotones, 720 + fila * 480, 1215, 375));
    };
    // BotAceptar, BotGrabar and BotCancelar get no connection below, unlike the others; they are
    // handed to the controller in buttonColumn.
    BotAceptar = boton("BotAceptar", "aceptar", " Grabar y salir ", 0);
    BotGrabar = boton("BotGrabar", "grabar", " Grabar las modificaciones ", 1);
    BotBorrar = boton("BotBorrar", "borrar", " Borrar anotación  ", 2);
    botPredefinido = boton("botPredefinido", "predefinido", " Listado de anotaciones predefinidas ", 3);
    botPeriodicidad =
        boton("botPeriodicidad", "periodicidad", " Configurar periodicidad de la anotación  ", 4);
    botAviso = boton("botAviso", "aviso", " Configurar aviso de la anotación  ", 5);
    botNotas = boton("botNotas", "notas", " Añadir notas ", 6);
    BotImprimir = boton("BotImprimir", "imprimir", " Imprimir anotación ", 7);
    BotCancelar = boton("BotCancelar", "cancelar", " Salir sin grabar ", 8);
    botAnterior =
        addPictureButton(*this, QStringLiteral("botAnterior"), ImagenesAgenda::Boton("anterior"),
                         QStringLiteral(" Anterior anotación Ctrl + A "), twipsRect(7140, 720, 330, 375));
    botSiguiente =
        addPictureButton(*this, QStringLiteral("botSiguiente"), ImagenesAgenda::Boton("siguiente"),
                         QStringLiteral(" Siguiente anotación  Ctrl+S "), twipsRect(7140, 1200, 330, 375));
    // Without a registered selector there is no list to choose from, so the button is hidden.
    // CargarAnotacionPredefinida tests the same pointer again before using it.
    botPredefinido->setVisible(selectorPredefinidas() != nullptr);

    connect(BotBorrar, &QPushButton::clicked, this, &DetalleAnotacion::BorrarAnotacion);
    connect(botPredefinido, &QPushButton::clicked, this, &DetalleAnotacion::CargarAnotacionPredefinida);
    connect(botPeriodicidad, &QPushButton::clicked, this, &DetalleAnotacion::ConfigurarPeriodicidad);
    connect(botAviso, &QPushButton::clicked, this, &DetalleAnotacion::ConfigurarAviso);
    connect(botNotas, &QPushButton::clicked, this, &DetalleAnotacion::ConfigurarNotas);
    connect(BotImprimir, &QPushButton::clicked, this, &DetalleAnotacion::ImprimirAnotacion);
    connect(botAnterior, &QPushButton::clicked, this, [this] { MostrarVecina(false); });
    connect(botSiguiente, &QPushButton::clicked, this, [this] { MostrarVecina(true); });
}

// Settles write permission in two steps: a window opened for reading is refused without asking,
// and otherwise the opener's permiso decides. When the opener gave none, writing is granted. The
// Result can also carry a failure of the question itself, which is not the same as a refusal.
db::Result<bool> DetalleAnotacion::PuedeEscribir(bool escritura) const {
    if (!escritura) {
        return false;
    }
    return apertura_.permiso ? apertura_.permiso.ask() : db::Result<bool>(true);
}

// Describes the window to the controller: the setup holds the query, the permission question and
// the controls, and the hooks hold the steps of reading and saving. The lambdas capture this and
// read the members when they run, so they see the values of that moment and not those of
// construction.
EditingController* DetalleAnotacion::addController() {
    EditingSetup setup;
    setup.recordSql = ConsultaAnotacion();
    setup.grant = std::function<db::Result<bool>()>([this] { return PuedeEscribir(apertura_.booEscritura); });
    setup.dataControls = {mvwFecha,     txtHora,        udnHora,    cmbUsuario, cmbEstado,
                          icmCategoria, txtDescripcion, chkPrivada, chkAlerta};
    setup.buttonColumn = {BotAceptar, BotGrabar, BotBorrar,   botPredefinido, botPeriodicidad,
                          botAviso,   botNotas,  BotImprimir, BotCancelar};
    setup.hiddenWithoutWrite = {BotBorrar, botPredefinido};
    setup.readFailure = kErrorLectura;

    EditingHooks hooks;
    hooks.saveFailure = saveFailureMessage(kErrorGrabacion);
    hooks.read = [this](const db::Recordset& registro, bool encontrada) {
        CargarAnotacion(registro, encontrada);
    };
    // The && stops at a time that cannot be read, so TomarClaveVoz does not run for a save that is
    // already refused.
    hooks.validate = [this] { return ValidarHora() && TomarClaveVoz(); };
    hooks.newKey = [this] { return TomarNumero(); };
    // Datos gives a new annotation the code 0, so the number kept by TomarNumero replaces it here.
    // GuardarVoz comes before EscribirAnotacion and works on the same object; if it fails, its
    // status is returned and the annotation's row is not written.
    hooks.write = [this](db::Recordset& registro, bool nueva) {
        Anotacion anotacion = Datos();
        anotacion.codigo = nueva ? numero_ : lonCodigo();
        if (db::Status status = GuardarVoz(anotacion.voz); !status.ok()) {
            return status;
        }
        return EscribirAnotacion(registro, anotacion, nueva);
    };
    hooks.saved = [this] { Grabada(); };
    return new EditingController(*this, session_, std::move(setup), std::move(hooks));
}

// Prepares the window before its record is shown; false means the controller could not load. The
// controller's load comes first because the lists use its connection and the last step its write
// access.
bool DetalleAnotacion::Cargar() {
    if (!controller_->load()) {
        return false;
    }
    setBusyPointer();
    // A positive code becomes the key, so 12 gives QVariant(12); 0 or a negative code gives an
    // empty key, which stands for a new annotation.
    controller_->setKey(apertura_.lonCodigo > 0 ? QVariant(apertura_.lonCodigo) : QVariant());
    CargarUsuarios();
    CargarEstados();
    CargarCategorias();
    if (apertura_.intEspecial == 2) {
        cmbUsuario->setEnabled(false);
    }
    if (!controller_->booAccesoEscritura()) {
        grabadora->SoloReproduccion();
    }
    return true;
}

// Preselects the session's user, ignoring upper and lower case through MatchFixedString.
// CargarAnotacion may then choose another owner. A user absent from the list leaves nothing
// selected, as findData answers -1.
void DetalleAnotacion::CargarUsuarios() {
    if (llenar(this, controller_->connection(), *cmbUsuario,
               QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU ORDER BY USUCNOM"), kErrorUsuarios)) {
        cmbUsuario->setCurrentIndex(
            cmbUsuario->findData(session_.strUsuario, Qt::UserRole, Qt::MatchFixedString));
    }
}

// Adding the first item to an empty combo box selects it, so the index is set back to -1;
// otherwise a new annotation would start with the first state without anybody having chosen it.
// CargarCategorias does the same.
void DetalleAnotacion::CargarEstados() {
    if (llenar(this, controller_->connection(), *cmbEstado,
               QStringLiteral("SELECT EST1COD, ESTCDES FROM AGEEST ORDER BY EST1COD"), kErrorEstados)) {
        cmbEstado->setCurrentIndex(-1);
    }
}

// The query has a third column, CATNICO, which llenar itself does not use: the icono function
// takes the picture from it, row by row.
void DetalleAnotacion::CargarCategorias() {
    const auto icono = [](const db::Recordset& fila) {
        return ImagenesAgenda::CategoriaPequena(fila.value(2).toInt());
    };
    if (llenar(this, controller_->connection(), *icmCategoria,
               QStringLiteral("SELECT CAT1COD, CATCDES, CATNICO FROM AGECAT ORDER BY CAT1COD"),
               kErrorCategorias, icono)) {
        icmCategoria->setCurrentIndex(-1);
    }
}

// The record read at the first activation or by the navigation, or a new annotation's defaults.
void DetalleAnotacion::CargarAnotacion(const db::Recordset& registro, bool encontrada) {
    if (!encontrada) {
        mvwFecha->setSelectedDate(apertura_.datFechaDef.isValid() ? apertura_.datFechaDef
                                                                  : QDate::currentDate());
        const int propietario =
            cmbUsuario->findData(apertura_.strPropietarioDef, Qt::UserRole, Qt::MatchFixedString);
        // An owner that is not in the list, or an opening that names none, leaves the session's
        // user as chosen by CargarUsuarios.
        if (propietario >= 0) {
            cmbUsuario->setCurrentIndex(propietario);
        }
        // Notes, alert and rule have no field of their own, so they are emptied here by hand.
        strNotas_.clear();
        aviso_.reset();
        regla_ = {};
        CargarVoz(0);
        // A new annotation counts as modified from the start, even if the user touches nothing.
        controller_->setModified();
    } else {
        Anotacion anotacion;
        if (!LeerAnotacion(registro, anotacion)) {
            // The row was found but could not be turned into an annotation, so there is no failed
            // query to show and an empty recordset takes its place.
            db::Recordset ninguno;
            Ficheros::MostrarErrorRegistro(this, ninguno, true, kErrorLectura);
            // The window is deleted when it closes and this code runs inside the controller's read
            // hook. The queued call puts the closing off until control is back in the event loop.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        // Kept for BorrarAnotacion, which takes from it whether the annotation recurs, which
        // recording goes with it and what the open views are told.
        guardada_ = anotacion;
        mvwFecha->setSelectedDate(anotacion.fecha().date);
        txtHora->setText(TextoHora(anotacion.fecha().time));
        const int propietario =
            cmbUsuario->findData(anotacion.propietario, Qt::UserRole, Qt::MatchFixedString);
        if (propietario >= 0) {
            cmbUsuario->setCurrentIndex(propietario);
        }
        // A code missing from its list makes findData answer -1, which clears the selection; Datos
        // then gives 0 for it. The same holds for the category below.
        cmbEstado->setCurrentIndex(cmbEstado->findData(anotacion.estado));
        icmCategoria->setCurrentIndex(icmCategoria->findData(anotacion.categoria));
        chkPrivada->setChecked(anotacion.privada);
        chkAlerta->setChecked(anotacion.alerta);
        txtDescripcion->setPlainText(anotacion.descripcion);
        strNotas_ = anotacion.notas;
        regla_ = anotacion.regla;
        // The alert is dropped first so that none is left over from the annotation shown before. A
        // recurring annotation has no advance alert, and Datos keeps the same rule when it gathers
        // the values.
        aviso_.reset();
        if (!anotacion.periodica()) {
            aviso_ = anotacion.aviso;
        }
        CargarVoz(anotacion.voz);
    }
    // Both calls depend on what was just filled in: the first on the chosen owner and the private
    // mark, the second on the notes, alert and rule.
    ComprobarPrivada();
    PintarBotones();
    cargado_ = true;
}

// Only the owner may mark an annotation private.
void DetalleAnotacion::ComprobarPrivada() {
    // Codes are compared without regard to case, like the lookups in the owner list. Choosing
    // another owner clears the mark, and going back to oneself enables the box again but does not
    // restore the tick.
    const bool propia =
        cmbUsuario->currentData().toString().compare(session_.strUsuario, Qt::CaseInsensitive) == 0;
    if (!propia) {
        chkPrivada->setChecked(false);
        chkPrivada->setEnabled(false);
    } else if (controller_->booAccesoEscritura()) {
        chkPrivada->setEnabled(true);
    }
}

// The pictures of the three dialog buttons tell whether the annotation has notes, an alert and a rule;
// without write access a button whose item is absent is off. The navigation shows for a stored one.
void DetalleAnotacion::PintarBotones() {
    const bool escritura = controller_->booAccesoEscritura();
    const bool periodica = regla_.intFrecuencia > ReglaRepeticion::kNinguna;
    botNotas->setIcon(QIcon(ImagenesAgenda::Boton(strNotas_.isEmpty() ? "notas" : "notas_on")));
    botNotas->setEnabled(escritura || !strNotas_.isEmpty());
    botAviso->setIcon(QIcon(ImagenesAgenda::Boton(aviso_ ? "aviso_on" : "aviso")));
    // A recurring annotation switches this button off even with write access. Otherwise it is on
    // for a writer, or for a reader when there is an alert to look at.
    botAviso->setEnabled(!periodica && (escritura || aviso_));
    botPeriodicidad->setIcon(QIcon(ImagenesAgenda::Boton(periodica ? "periodicidad_on" : "periodicidad")));
    botPeriodicidad->setEnabled(escritura || periodica);
    const bool guardada = !controller_->isNew();
    botAnterior->setVisible(guardada);
    botSiguiente->setVisible(guardada);
}

// Gathers the annotation as it stands in the window, for saving, for printing and for the
// comparison made around a predefined import. Nothing is checked here: a list without a selection
// gives 0 or an empty owner, and a time that cannot be read counts as 0:00. Saving is kept from
// that last case by ValidarHora, which runs earlier.
Anotacion DetalleAnotacion::Datos() const {
    Anotacion anotacion;
    anotacion.codigo = lonCodigo();
    anotacion.descripcion = txtDescripcion->toPlainText();
    anotacion.notas = strNotas_;
    anotacion.privada = chkPrivada->isChecked();
    anotacion.alerta = chkAlerta->isChecked();
    anotacion.estado = cmbEstado->currentIndex() >= 0 ? cmbEstado->currentData().toInt() : 0;
    anotacion.categoria = icmCategoria->currentIndex() >= 0 ? icmCategoria->currentData().toInt() : 0;
    anotacion.propietario =
        cmbUsuario->currentIndex() >= 0 ? cmbUsuario->currentData().toString() : QString();
    anotacion.regla = regla_;
    // The day and time are stored as the start of the rule, also when the annotation does not
    // recur. The start that regla_ brought along is overwritten, so the calendar and the time
    // field decide.
    anotacion.regla.inicio = {mvwFecha->selectedDate(), LeerHora(txtHora->text()).value_or(QTime(0, 0))};
    if (!anotacion.periodica()) {
        anotacion.aviso = aviso_;
    }
    return anotacion;
}

// Answers 0 while the annotation is new, even if TomarNumero has already taken a number for it.
qint32 DetalleAnotacion::lonCodigo() const {
    return controller_->isNew() ? 0 : controller_->key().toInt();
}

bool DetalleAnotacion::booNuevo() const {
    return controller_->isNew();
}

bool DetalleAnotacion::booModificado() const {
    return controller_->booModificado();
}

// The time field rewrites itself when it is left; one that still holds no time cannot be saved.
bool DetalleAnotacion::ValidarHora() {
    if (LeerHora(txtHora->text())) {
        txtHora->setText(NormalizarHora(txtHora->text()));
        return true;
    }
    Ficheros::MostrarError(this, false, kErrorGrabacion);
    return false;
}

// The number of the first save, taken from the counter, which commits at once: a number taken by a save
// that fails afterwards is never given again. A counter that gives no key stops the save.
QVariant DetalleAnotacion::TomarNumero() {
    // The number is kept for the life of the window. If the first save takes 120 and then fails to
    // write, the next attempt uses 120 again and does not touch the counter.
    if (numero_ > 0) {
        return numero_;
    }
    const Conexion::TakenKey clave =
        Conexion::ObtenerClaveTecnica(session_.cnnConexion, ContadorAnotaciones());
    if (!clave.ok()) {
        // The general save message appears only if MostrarFalloContador answers false, so the user
        // is not told twice.
        if (!Ficheros::MostrarFalloContador(this, clave.status())) {
            db::Recordset ninguno;
            Ficheros::MostrarErrorRegistro(this, ninguno, true, kErrorGrabacion, clave.status());
        }
        return {};
    }
    numero_ = clave.value();
    return numero_;
}

// Once committed, the open views are told about the row as stored.
void DetalleAnotacion::Grabada() {
    Anotacion anotacion;
    // The values come from the controller's recordset and not from Datos, so guardada_ and the
    // views get what the row holds. If it cannot be read, guardada_ stays as it was and the views
    // are not told.
    if (LeerAnotacion(controller_->rsTabla(), anotacion)) {
        guardada_ = anotacion;
        ActualizarVistas(anotacion, false);
    }
    // The navigation buttons depend on isNew, which the first save of an annotation changes.
    PintarBotones();
}

// Takes Ctrl+A and Ctrl+S away from the watched controls, where Ctrl+A would otherwise select the
// text. Qt sends ShortcutOverride before the key press; accepting it keeps the key from being used
// as a shortcut and makes it arrive as a KeyPress. Navigation happens on the KeyPress alone, or
// one stroke would move two annotations. The modifiers must be exactly Ctrl, so Ctrl+Shift+S
// passes through.
bool DetalleAnotacion::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const bool siguiente = tecla->key() == Qt::Key_S;
        if (tecla->modifiers() == Qt::ControlModifier && (siguiente || tecla->key() == Qt::Key_A)) {
            // Only where their buttons show: a new annotation has no neighbours.
            if (event->type() == QEvent::KeyPress && botAnterior->isVisible()) {
                MostrarVecina(siguiente);
            }
            event->accept();
            return true;
        }
    }
    return WindowBase::eventFilter(watched, event);
}

// Cargar and the dialog actions set the busy pointer; it goes back to normal here when the window
// becomes active, at first showing or after a dialog has closed.
void DetalleAnotacion::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(event);
}

} // namespace dovra::Agenda
