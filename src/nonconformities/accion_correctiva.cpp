/*
 * Shows and edits one non-conformity in two tabs, its detail and its corrective actions with their
 * realisations. The constructor builds the widgets and gives the editing controller its hooks;
 * Cargar sets the key, and the read hook fills the form through LeerNoConformidad. The actions
 * live in acciones_, and the second tab shows the one at actual_, copying each edit back to it. A
 * save checks the dates, writes the two texts of the record and then the deciders and actions in
 * EscribirDependientes. The saved hook then makes the written keys and deciders the baseline for
 * the next save.
 */
#include <nonconformities/accion_correctiva.h>

#include <nonconformities/accion_correctiva_mensajes.h>
#include <nonconformities/acciones_fechas.h>
#include <nonconformities/acciones_imagenes.h>

#include <db/recordset.h>
#include <db/values.h>
#include <foundation/database_texts.h>
#include <foundation/date_box.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/lookups.h>
#include <foundation/optional_date_edit.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <incidences/datos_alta_incidencia.h>
#include <incidences/datos_decisores.h>
#include <incidences/lista_decisores.h>
#include <incidences/lista_incidencias_ventana.h>

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <utility>

namespace dovra {
namespace {

// Measures in twips. The tabs run from 120 to 9000, so the command buttons at 9120 leave a gap of
// 120.
constexpr int kAncho = 10560;
constexpr int kAlto = 7065;
constexpr int kIzquierdaBotones = 9120;
// Serves both as the help key and as the name under which the write grant is looked up.
const QString kFuncionalidad = QStringLiteral("RCA_NAC");

// The record the window edits: the non-conformity by its number.
const QString kConsulta = QStringLiteral(
    "SELECT INC1COD, NOC1NUM, NOC1COD, INCDFEC, INCNTIP, INCCDES, INCCSOL, CLI2COD, PRO2COD, USU2COD, "
    "DET2USU, "
    "INCCDET, INCCAUD, INCNGRA, INCNVAR, INCNVAG, INCNVAD, INCDVAR, INCDVAG, INCDVAD FROM KALINC "
    "WHERE NOC1NUM = ?");

// Line that shows a value; none of these lines is among the data controls given to the controller.
QLineEdit* mostrado(QWidget& padre, const char* nombre, int x, int y, int ancho) {
    return addShownLine(padre, nombre, twipsRect(x, y, ancho, 285));
}

// Text box with its caption above it: y is the top of the box, not of the caption, so callers
// leave room over it.
QPlainTextEdit* texto(QWidget& padre, const char* nombre, const QString& rotulo, int x, int y, int ancho) {
    addCaptionAbove(padre, rotulo, x, y, ancho);
    auto* caja = new QPlainTextEdit(&padre);
    caja->setObjectName(QLatin1String(nombre));
    caja->setGeometry(twipsRect(x, y, ancho, 1335));
    caja->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return caja;
}

// Both tabs use the same place for the type's picture, which LeerNoConformidad sets once the type
// is known.
QLabel* imagenTipo(QWidget& padre, const char* nombre) {
    auto* imagen = new QLabel(&padre);
    imagen->setObjectName(QLatin1String(nombre));
    imagen->setGeometry(twipsRect(120, 120, 255, 255));
    return imagen;
}

QString textoFecha(const QVariant& valor) {
    return General::shortDateText(db::fromStoredDate(valor));
}

} // namespace

AccionCorrectiva* AccionCorrectiva::Abrir(Session& session, qint32 numero, QWidget* over) {
    return openLoadedOver<AccionCorrectiva>(over, session, numero);
}

// The order matters: addController stores pointers to widgets of both tabs, so the tabs must be
// built before it. The menus come before loading, because BloquearSinEscritura walks through their
// actions.
AccionCorrectiva::AccionCorrectiva(Session& session, qint32 numero)
    : EntryWindow(session,
                  {.name = QStringLiteral("AccionCorrectiva"),
                   .caption = QStringLiteral("No conformidad - %1").arg(numero),
                   .flags = kCardFrame,
                   .widthTwips = kAncho,
                   .heightTwips = kAlto,
                   .helpKey = kFuncionalidad},
                  MensajesAccionCorrectiva::ErrorImpresion()),
      numero_(numero), grant_(writeGrantFor(session, kFuncionalidad)) {
    addTitleBand(QStringLiteral("Acción correctiva"), AccionesImagenes::Titulo("accion"));
    tbsPes = new QTabWidget(this);
    tbsPes->setObjectName(QStringLiteral("tbsPes"));
    tbsPes->setGeometry(twipsRect(120, 840, 8880, 6105));
    tbsPes->addTab(addDetailTab(), AccionesImagenes::Icono(QStringLiteral("NOC")),
                   QStringLiteral("Detalle no conformidad"));
    tbsPes->addTab(addActionsTab(), AccionesImagenes::Icono(QStringLiteral("ACC")),
                   QStringLiteral("Acción correctiva"));
    addCommands({.folder = AccionesImagenes::Carpeta(),
                 .left = kIzquierdaBotones,
                 .top = 1080,
                 .printCaption = QStringLiteral(" Imprimir acción correctiva "),
                 .printName = "botImprimir"});
    BotAceptar->setDefault(true);
    addMenus();
    addKeys();
    addController();
    addHelpPicture();
    // Printing is offered on the second tab only, index 1.
    connect(tbsPes, &QTabWidget::currentChanged, this,
            [this](int pestana) { botImprimir->setEnabled(pestana == 1); });
    // The signal is connected after the tabs were added, so the first tab's state has to be set by
    // hand.
    botImprimir->setEnabled(false);
}

AccionCorrectiva::~AccionCorrectiva() = default;

QWidget* AccionCorrectiva::addDetailTab() {
    // Created without a parent; addTab in the constructor gives it to the tab widget.
    auto* marco = new QWidget;
    marco->setObjectName(QStringLiteral("fmeContenedor0"));
    imgTipo = imagenTipo(*marco, "imgTipo");
    addCaptionAbove(*marco, QStringLiteral("Número"), 480, 480, 1095);
    txtCodigo = mostrado(*marco, "txtCodigo", 480, 480, 1095);
    // The number comes from the constructor and not from the record; LeerNoConformidad copies it
    // to the second tab.
    txtCodigo->setText(QString::number(numero_));
    addCaptionAbove(*marco, QStringLiteral("Fecha de alta"), 1680, 480, 1320);
    txtFAlta = mostrado(*marco, "txtFAlta", 1680, 480, 1215);
    // What follows the date stands a little right of it, clear of the date's caption with today's fonts.
    addCaptionAbove(*marco, QStringLiteral("Origen"), 3120, 480, 5460, "LabIncidencia");
    txtOrigen = mostrado(*marco, "txtOrigen", 3120, 480, 5460);
    addCaptionAbove(*marco, QStringLiteral("Detector"), 480, 1080, 6000);
    txtDetector = mostrado(*marco, "txtDetector", 480, 1080, 6000);
    addCaptionAbove(*marco, QStringLiteral("Gravedad"), 6600, 1080, 975);
    txtGravedad = mostrado(*marco, "txtGravedad", 6600, 1080, 975);
    txtDescripcion = texto(*marco, "txtDescripcion", QStringLiteral("Descripción"), 480, 1680, 3975);
    txtSolucion = texto(*marco, "txtSolucion", QStringLiteral("Solución inmediata"), 4560, 1680, 4020);
    addDeciders(*marco);

    addCaptionAbove(*marco, QStringLiteral("Valoración"), 6360, 3360, 1035);
    // The dates stand a little right of the ratings, clear of "Valoración" with today's fonts.
    addCaptionAbove(*marco, QStringLiteral("Fecha"), 7500, 3360, 1215);
    // The members have no widgets yet, so the table holds the addresses of the member pointers and
    // the loop stores each new line through them.
    const std::array<std::tuple<const char*, const char*, const char*, QLineEdit**, QLineEdit**>, 3>
        valoraciones{{
            {"Resp. Calidad", "txtValRes", "txtFValRes", &txtValRes, &txtFValRes},
            {"Gerente", "txtValGer", "txtFValGer", &txtValGer, &txtFValGer},
            {"Decisor", "txtValDec", "txtFValDec", &txtValDec, &txtFValDec},
        }};
    int y = 3360;
    for (const auto& [rotulo, nombre, nombreFecha, valor, dia] : valoraciones) {
        auto* label = new QLabel(QString::fromUtf8(rotulo), marco);
        label->setGeometry(twipsRect(4950, y + 30, 1350, 255));
        *valor = mostrado(*marco, nombre, 6360, y, 855);
        *dia = mostrado(*marco, nombreFecha, 7500, y, 1215);
        // The three rows stand at 3360, 3780 and 4200; each label sits 30 lower than its boxes, to
        // line up with their text.
        y += 420;
    }
    return marco;
}

void AccionCorrectiva::addDeciders(QWidget& marco) {
    addCaptionAbove(marco, QStringLiteral("Decisores"), 480, 3360, 3975);
    lvwDecisores = new RegisterList(&marco, {{QStringLiteral("Nombre"), {}, 3000}}, true,
                                    QStringLiteral("lvwDecisores"));
    lvwDecisores->setGeometry(twipsRect(480, 3360, 3975, 1935));
    // Image for the rows under the key D.
    QHash<QString, QIcon> imagenes{{QStringLiteral("D"), AccionesImagenes::Icono(QStringLiteral("D"))}};
    lvwDecisores->model().setImages(imagenes);
    lvwDecisores->setView(RegisterList::View::Icons);
    botNuevo = addPictureButton(marco, QStringLiteral("botNuevo"), AccionesImagenes::Boton("nuevo_decisor"),
                                QStringLiteral(" Añadir decisor "), twipsRect(4560, 3360, 330, 330));
    BotBorrar = addPictureButton(marco, QStringLiteral("BotBorrar"), AccionesImagenes::Boton("borrar"),
                                 QStringLiteral("  Quitar decisores seleccionados "),
                                 twipsRect(4560, 3720, 330, 330));
    connect(botNuevo, &QPushButton::clicked, this, &AccionCorrectiva::AgregarDecisores);
    connect(BotBorrar, &QPushButton::clicked, this, &AccionCorrectiva::QuitarDecisores);
}

// Builds the second tab. Its number, date and rating repeat those of the first and are copied from
// there when the record is read; the frame below holds the action being shown.
QWidget* AccionCorrectiva::addActionsTab() {
    auto* marco = new QWidget;
    marco->setObjectName(QStringLiteral("fmeContenedor1"));
    imgTipo2 = imagenTipo(*marco, "imgTipo2");
    addCaptionAbove(*marco, QStringLiteral("Número"), 480, 480, 1095);
    txtCodigo2 = mostrado(*marco, "txtCodigo2", 480, 480, 1095);
    addCaptionAbove(*marco, QStringLiteral("Fecha de alta"), 1680, 480, 1320);
    txtFAlta2 = mostrado(*marco, "txtFAlta2", 1680, 480, 1215);
    addCaptionAbove(*marco, QStringLiteral("Val. Responsable"), 3120, 480, 1665);
    txtValRes2 = mostrado(*marco, "txtValRes2", 3120, 480, 1335);

    Frame1 = new QGroupBox(QStringLiteral("Acciones correctivas"), marco);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(120, 900, 8580, 4740));
    // The buttons are 375 wide and start 420 apart, at 780, 1200, 1620 and 2040, which leaves 45
    // between them. The same gap follows the number button, which ends at 735.
    const auto boton = [this](const char* nombre, const char* dibujo, const char* ayuda, int x) {
        return addPictureButton(*Frame1, QLatin1String(nombre), AccionesImagenes::Boton(dibujo),
                                QString::fromUtf8(ayuda), twipsRect(x, 420, 375, 330));
    };
    // Starts at 1, the number of the first action.
    botNumAccion = new QPushButton(QStringLiteral("1"), Frame1);
    botNumAccion->setObjectName(QStringLiteral("botNumAccion"));
    botNumAccion->setToolTip(QStringLiteral(" Acción correctiva actual "));
    botNumAccion->setGeometry(twipsRect(240, 420, 495, 330));
    botAnteriorA = boton("botAnteriorA", "anterior", " Anterior acción correctiva  Ctrl + A ", 780);
    botSiguienteA = boton("botSiguienteA", "siguiente", " Siguiente acción correctiva  Ctrl+S ", 1200);
    botNuevoA = boton("botNuevoA", "nueva_accion", " Añadir nueva acción correctiva  Ctrl+N ", 1620);
    botBorrarA = boton("botBorrarA", "borrar", " Borrar acción correctiva  Ctrl+B ", 2040);
    connect(botAnteriorA, &QPushButton::clicked, this, &AccionCorrectiva::AccionAnterior);
    connect(botSiguienteA, &QPushButton::clicked, this, &AccionCorrectiva::AccionSiguiente);
    connect(botNuevoA, &QPushButton::clicked, this, &AccionCorrectiva::NuevaAccion);
    connect(botBorrarA, &QPushButton::clicked, this, &AccionCorrectiva::BorrarAccion);

    addCaptionAbove(*Frame1, QStringLiteral("Fecha"), 2640, 420, 1560);
    dtpFecha = new DateBox(QDate::currentDate(), Frame1);
    dtpFecha->setObjectName(QStringLiteral("dtpFecha"));
    dtpFecha->setGeometry(twipsRect(2640, 420, 1560, 315));
    addCaptionAbove(*Frame1, QStringLiteral("Fecha de cierre"), 4320, 420, 1875);
    dtpCierre = new OptionalDateEdit(Frame1, QStringLiteral("dtpCierre"));
    dtpCierre->setGeometry(twipsRect(4320, 420, 1875, 315));
    txtResultado = texto(*Frame1, "txtResultado", QStringLiteral("Resultado investigación"), 240, 1080, 4020);
    txtAccion = texto(*Frame1, "txtAccion", QStringLiteral("Acción correctiva"), 4380, 1080, 3960);

    // The shown action's fields go to its copy in memory as they change.
    const auto guardar = [this](auto&& asignar) {
        // Wraps an assignment into a slot that takes no arguments, so one form serves signals with
        // different parameters. It holds its own copy of asignar, because the signals fire long
        // after this method has returned.
        return [this, asignar] {
            // LeerNoConformidad clears listo_ before it fills the form, so changes made by the
            // program while it is off do not reach acciones_. The index check covers the time when
            // there are no actions yet.
            if (listo_ && actual_ < acciones_.size()) {
                asignar(acciones_[actual_]);
            }
        };
    };
    connect(dtpFecha, &QDateEdit::dateChanged, this,
            guardar([this](DatosAccion& accion) { accion.fecha = dtpFecha->date(); }));
    // The optional date has two parts that can change it, the check box and the editor. Both run
    // the same slot, which reads the resulting date again as a whole.
    const auto cierre = guardar([this](DatosAccion& accion) { accion.cierre = dtpCierre->date(); });
    connect(dtpCierre->box(), &QCheckBox::toggled, this, cierre);
    connect(dtpCierre->editor(), &QDateEdit::dateChanged, this, cierre);
    connect(txtResultado, &QPlainTextEdit::textChanged, this,
            guardar([this](DatosAccion& accion) { accion.resultado = txtResultado->toPlainText(); }));
    connect(txtAccion, &QPlainTextEdit::textChanged, this,
            guardar([this](DatosAccion& accion) { accion.accion = txtAccion->toPlainText(); }));
    addRealisations(*Frame1);
    return marco;
}

// Builds the list of realisations and its buttons. Opening a row leads to DetalleRealizacion,
// while adding and deleting have their own methods.
void AccionCorrectiva::addRealisations(QWidget& marco) {
    lvwRealizaciones = new RegisterList(&marco,
                                        {{QStringLiteral("A realizar por ..."), {}, 2055},
                                         {QStringLiteral("F. prev. fin"), {}, 1095, ColumnKind::Date},
                                         {QStringLiteral("A verificar por..."), {}, 2055},
                                         {QStringLiteral("Resultado verificación"), {}, 1800},
                                         {QStringLiteral("F. verific."), {}, 1095, ColumnKind::Date}},
                                        true, QStringLiteral("lvwRealizaciones"));
    lvwRealizaciones->setGeometry(twipsRect(240, 2640, 7620, 1935));
    QHash<QString, QIcon> imagenes{{QStringLiteral("R"), AccionesImagenes::Icono(QStringLiteral("R"))}};
    lvwRealizaciones->model().setImages(imagenes);
    // Runs after the columns exist, and adapts their widths to their captions.
    fitColumnsToHeads(*lvwRealizaciones);
    botNuevoR =
        addPictureButton(marco, QStringLiteral("botNuevoR"), AccionesImagenes::Boton("nueva_realizacion"),
                         QStringLiteral(" Añadir nueva realización "), twipsRect(7980, 2640, 375, 330));
    botBorrarR = addPictureButton(marco, QStringLiteral("botBorrarR"), AccionesImagenes::Boton("borrar"),
                                  QStringLiteral(" Borrar realizaciones seleccionadas "),
                                  twipsRect(7980, 3060, 375, 330));
    connect(botNuevoR, &QPushButton::clicked, this, &AccionCorrectiva::NuevaRealizacion);
    connect(botBorrarR, &QPushButton::clicked, this, &AccionCorrectiva::BorrarRealizaciones);
    connect(lvwRealizaciones, &RegisterList::rowOpened, this, &AccionCorrectiva::DetalleRealizacion);
}

// Ties the window to the editing controller through hooks: read fills the form, validate can stop
// a save, write and writeDependents store the data, and saveFailure and saved deal with the
// outcome.
void AccionCorrectiva::addController() {
    EditingSetup setup;
    setup.recordSql = kConsulta;
    setup.grant = grant_;
    // These are the controls through which the user changes data. The optional date is given as
    // its two parts, and the buttons count too, because they change deciders, actions or
    // realisations.
    setup.dataControls = {txtDescripcion,   txtSolucion,         txtResultado, txtAccion, dtpFecha,
                          dtpCierre->box(), dtpCierre->editor(), botNuevo,     BotBorrar, botNuevoA,
                          botBorrarA,       botNuevoR,           botBorrarR};
    setup.readFailure = DatabaseTexts::formLoadFailure();

    EditingHooks hooks;
    hooks.read = [this](const db::Recordset& registro, bool encontrado) {
        // When no record is found the form is left as it is.
        if (encontrado) {
            LeerNoConformidad(registro);
        }
    };
    // What the load could not read must not be written back; then the dates, action after action.
    hooks.validate = [this] {
        // The dates are looked at only if everything was read: with a failed load, acciones_ could
        // be incomplete and a check of it would mean nothing.
        return readWhole(controller_->rsTabla().fieldCount() > 0) &&
               accepted(AccionesCorrectivas::ComprobarFechas(alta_, acciones_).mensaje);
    };
    // Of the many columns in kConsulta only these two are written here; the others are shown or
    // used for decisions. The second is not attempted if the first fails.
    hooks.write = [this](db::Recordset& registro, bool) {
        db::Status status = registro.setValue(QStringLiteral("INCCDES"), txtDescripcion->toPlainText());
        return status.ok() ? registro.setValue(QStringLiteral("INCCSOL"), txtSolucion->toPlainText())
                           : status;
    };
    hooks.writeDependents = [this](db::Connection& connection) { return EscribirDependientes(connection); };
    // EscribirDependientes leaves its message in mensajeFallo_. Taking it with exchange also
    // empties it, so a later failure of another kind does not show an old text.
    hooks.saveFailure = [this](const db::Status& fallo) {
        return Resultado::fallo(fallo, std::exchange(mensajeFallo_, {}));
    };
    // Grabar stores the actions under new keys, so the next save must start from those and no
    // longer from the keys first read. The same goes for the deciders, which are compared with
    // decisoresLeidos_.
    hooks.saved = [this] {
        clavesLeidas_ = clavesGrabadas_;
        decisoresLeidos_ = ListaDecisores::Codigos(*lvwDecisores);
    };
    EntryWindow::addController(std::move(setup), std::move(hooks));
}

// Returns false if the base window cannot load, with the pointer restored. The write lock is
// applied before the key is set, so that the record appears in a form that already hides the
// changing commands.
bool AccionCorrectiva::Cargar() {
    setBusyPointer();
    if (!EntryWindow::Cargar()) {
        setDefaultPointer();
        return false;
    }
    if (!controller_->booAccesoEscritura()) {
        BloquearSinEscritura();
    }
    // This is the value that kConsulta looks for in NOC1NUM.
    controller_->setKey(numero_);
    return true;
}

// Fills both tabs from the record. A failed read of deciders or actions is reported and noted in
// loadFailed_, but the rest of the form is still filled.
void AccionCorrectiva::LeerNoConformidad(const db::Recordset& r) {
    // From here on the fields change by program, and the slots made by guardar must not take that
    // for the user's edits.
    listo_ = false;
    // A Null column becomes 0, so 0 in either code means that the record does not belong to that
    // kind. A NOC1COD above 0 marks an audit's non-conformity.
    incidencia_ = r.value(QStringLiteral("INC1COD")).toInt();
    noConformidad_ = r.value(QStringLiteral("NOC1COD")).toInt();
    alta_ = db::fromStoredDate(r.value(QStringLiteral("INCDFEC")));
    const bool auditoria = noConformidad_ > 0;
    txtCodigo2->setText(txtCodigo->text());
    if (incidencia_ == 0) {
        // Deciders are stored by incidence; without one there is nowhere to keep them, so the list
        // and its buttons are disabled.
        for (QWidget* control : std::initializer_list<QWidget*>{botNuevo, BotBorrar, lvwDecisores}) {
            control->setEnabled(false);
        }
    } else {
        DatosDecisores::Decisores leidos;
        if (const db::Status status =
                DatosDecisores::LeerDecisores(controller_->connection(), incidencia_, leidos);
            !status.ok()) {
            loadFailed_ = true;
            Ficheros::MostrarError(this, true, MensajesAccionCorrectiva::ErrorDecisores(), status);
        }
        // The baseline for the next save, which passes it together with the codes then in the
        // list.
        decisoresLeidos_ = leidos.codigos;
        ListaDecisores::Mostrar(*lvwDecisores, leidos.codigos, leidos.nombres);
    }
    txtFAlta->setText(General::shortDateText(alta_));
    txtFAlta2->setText(txtFAlta->text());
    tipo_ = qint16(r.value(QStringLiteral("INCNTIP")).toInt());
    const qint16 tipo = tipo_;
    if (auditoria) {
        // An audit's record holds detector and origin as texts of its own. Otherwise the detector
        // is a user code to be looked up, and the origin depends on the type.
        txtDetector->setText(r.value(QStringLiteral("INCCDET")).toString());
        txtOrigen->setText(r.value(QStringLiteral("INCCAUD")).toString());
    } else {
        txtDetector->setText(
            Consultas::NombreUsuario(session_, r.value(QStringLiteral("DET2USU")).toString()));
        // Origins are looked up for types 1 to 3; with another type, such as 0 for a Null column,
        // the origin line is not touched.
        if (tipo >= 1 && tipo <= 3) {
            txtOrigen->setText(DatosAltaIncidencia::NombreOrigen(session_, r, tipo));
        }
    }
    // A type without an image key leaves both pictures as they were.
    if (const QString clave = AccionesImagenes::ClaveTipo(auditoria, tipo); !clave.isEmpty()) {
        imgTipo->setPixmap(AccionesImagenes::Fila(clave));
        imgTipo2->setPixmap(AccionesImagenes::Fila(clave));
    }
    txtGravedad->setText(r.value(QStringLiteral("INCNGRA")).toString());
    txtDescripcion->setPlainText(r.value(QStringLiteral("INCCDES")).toString());
    txtSolucion->setPlainText(r.value(QStringLiteral("INCCSOL")).toString());
    // Each rating joins its number column, its date column and the two lines that show them.
    const std::array<std::tuple<const char*, const char*, QLineEdit*, QLineEdit*>, 3> valoraciones{{
        {"INCNVAR", "INCDVAR", txtValRes, txtFValRes},
        {"INCNVAG", "INCDVAG", txtValGer, txtFValGer},
        {"INCNVAD", "INCDVAD", txtValDec, txtFValDec},
    }};
    for (const auto& [columna, columnaFecha, valor, dia] : valoraciones) {
        const int numero = r.value(QLatin1String(columna)).toInt();
        // A rating of 0, which is also what Null gives, is shown as blank; 4 is shown as 4.
        valor->setText(numero > 0 ? QString::number(numero) : QString());
        dia->setText(textoFecha(r.value(QLatin1String(columnaFecha))));
    }
    // Comes after the loop, because it copies the line that the loop has just filled.
    txtValRes2->setText(txtValRes->text());

    // Both codes are passed, as the actions may hang from an incidence or from an audit's
    // non-conformity. The keys read are kept for the save.
    if (const db::Status status = AccionesCorrectivas::Leer(controller_->connection(), incidencia_,
                                                            noConformidad_, acciones_, clavesLeidas_);
        !status.ok()) {
        loadFailed_ = true;
        Ficheros::MostrarError(this, true, MensajesAccionCorrectiva::ErrorAsignar(), status);
    }
    // A non-conformity always shows at least one action, written by the next save like any other.
    if (acciones_.isEmpty()) {
        acciones_.append(AccionesCorrectivas::AccionNueva());
    }
    // Index 0 exists by now, thanks to the action added above when the list was empty.
    MostrarAccion(0);
}

// The deciders of an incidence's non-conformity only where they changed (an audit one has none), then
// every action and realisation under new keys; both checked again at the commit.
db::Status AccionCorrectiva::EscribirDependientes(db::Connection& connection) {
    // The code is 0 for a record without an incidence, whose decider controls were disabled on
    // reading.
    if (incidencia_ != 0) {
        if (db::Status status = DatosDecisores::ReescribirDecisores(connection, incidencia_, decisoresLeidos_,
                                                                    ListaDecisores::Codigos(*lvwDecisores));
            !status.ok()) {
            return status;
        }
    }
    const AccionesCorrectivas::Grabacion grabacion = AccionesCorrectivas::Grabar(
        connection, session_.cnnConexion, incidencia_, noConformidad_, clavesLeidas_, acciones_);
    // Kept before the result is tested, since only the status is returned and saveFailure needs
    // the text as well.
    mensajeFallo_ = grabacion.resultado().mensaje;
    if (!grabacion.ok()) {
        return grabacion.resultado().status;
    }
    // Held apart from clavesLeidas_ until the saved hook runs: if the save fails after this point,
    // the keys first read are still there for another attempt.
    clavesGrabadas_ = grabacion.value();
    return db::Status::success();
}

// Without write access nothing changes: the commands' menu items go with their buttons.
void AccionCorrectiva::BloquearSinEscritura() {
    for (QMenu* menu : {mnuDecisores_, mnuEdicion_, mnuAccion_}) {
        for (QAction* opcion : menu->actions()) {
            // Menu items that change data carry the property escritura. An action without it gives
            // an invalid value, which reads as false, so the item stays visible.
            if (opcion->property("escritura").toBool()) {
                opcion->setVisible(false);
            }
        }
    }
}

// Every changing command asks the grant again when it runs.
bool AccionCorrectiva::Escritura() {
    // The controller's access is tested first; without it the grant is not asked for again.
    return controller_->booAccesoEscritura() && ConfirmarPermisoEscritura(this, grant_);
}

} // namespace dovra
