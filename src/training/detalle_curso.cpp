/*
 * Builds and runs the window that edits one training course, with its fields, the employees who
 * teach it and those who attend. The constructor lays out the controls and gives an
 * EditingController the hooks that read, check, key and write the course; Cargar starts the load
 * and applies the user's write right. LeerCurso fills the controls, docentes_ and alumnos_ from
 * the database, and cursoMostrado gathers the controls back into a Curso. After a save, Grabado
 * takes over the record's key and brings the caption and the plan up to date. Until then a new
 * course has codigo_ 0 and its key waits in codigoNuevo_.
 */
#include <training/detalle_curso.h>

#include <training/controles_formacion.h>
#include <training/cursos.h>
#include <training/datos_cursos.h>
#include <training/imagenes_formacion.h>

#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/key_counters.h>
#include <foundation/optional_date_edit.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <cmath>

namespace dovra {
namespace {

constexpr int kAncho = 11280;
constexpr int kAlto = 8400;
// The button column starts at 9840 and its buttons are 1215 wide, so they end at 11055 and leave
// 225 twips before the window's right edge at 11280.
constexpr int kIzquierdaBotones = 9840;
constexpr int kLimiteDescripcion = 100;
constexpr int kLimiteCentro = 100;
constexpr int kLimiteObservaciones = 255;

const QString kErrorLectura =
    QStringLiteral("Error de base de datos. Se ha producido un error al leer la información del curso.");
const QString kErrorGrabacion = DatabaseTexts::saveFailure();
const QString kFechasInvertidas = QStringLiteral(
    "Error de formato. La fecha de inicio es mayor que la fecha de finalización del curso. Por "
    "favor, introduzca el rango correcto.");
const QString kEvaluacionTemprana = QStringLiteral(
    "Error de formato. Alguna de las fechas de evaluación es menor que la fecha de finalización "
    "del curso. Por favor introduzca la fecha correcta.");

// A multi-line box that keeps at most limite characters.
QPlainTextEdit* caja(QWidget& ventana, const char* nombre, const QRect& sitio, int limite) {
    auto* texto = new QPlainTextEdit(&ventana);
    texto->setObjectName(QLatin1String(nombre));
    texto->setGeometry(sitio);
    texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Setting the shortened text fires textChanged again, but that second pass finds exactly
    // limite characters and stops. With a limit of 100, pasting 130 characters keeps the first
    // 100. setPlainText puts the cursor at the start, so it is moved to the end for typing to go
    // on there.
    QObject::connect(texto, &QPlainTextEdit::textChanged, texto, [texto, limite] {
        const QString escrito = texto->toPlainText();
        if (escrito.size() > limite) {
            texto->setPlainText(escrito.left(limite));
            texto->moveCursor(QTextCursor::End);
        }
    });
    return texto;
}

// A new course has no description to show yet, so its caption ends in "Nueva" whatever descripcion
// holds.
QString caption(const QString& descripcion, bool nuevo) {
    return QStringLiteral("Formación - ") + (nuevo ? QStringLiteral("Nueva") : descripcion);
}

} // namespace

// A codigo of 0 opens an empty card for a new course. descripcion serves the caption; the text in
// the box comes from the stored record.
DetalleCurso* DetalleCurso::Abrir(Session& session, qint32 codigo, const QString& descripcion,
                                  QWidget* over) {
    return openLoadedOver<DetalleCurso, Opening{.busyPointer = true}>(over, session, codigo, descripcion);
}

DetalleCurso::DetalleCurso(Session& session, qint32 codigo, const QString& descripcion)
    : WindowBase({.name = QStringLiteral("DetalleCurso"),
                  .caption = caption(descripcion, codigo == 0),
                  .flags = kCardFrame,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosCursos::Funcionalidad(),
                  .deleteOnClose = true}),
      session_(session), codigo_(codigo) {
    // The order matters: addController collects pointers to the fields and buttons, so both must
    // exist by then, and MostrarFormacion later needs the teacher list as well.
    addTitleBand(QStringLiteral("Detalle de formación"), ImagenesFormacion::Titulo("curso"));
    addFields();
    addLists();
    addButtons();
    controller_ = addController();
    addHelpPicture();
}

DetalleCurso::~DetalleCurso() = default;

void DetalleCurso::addFields() {
    ControlesFormacion::Etiqueta(*this, "labDescripcion", QStringLiteral("Descripción"), 240, 840, 3000);
    txtDescripcion = new QLineEdit(this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setMaxLength(kLimiteDescripcion);
    txtDescripcion->setGeometry(twipsRect(240, 1080, 6600, 315));
    ControlesFormacion::Etiqueta(*this, "labEstado", QStringLiteral("Estado"), 7080, 840, 1500);
    cmbEstado = new QComboBox(this);
    cmbEstado->setObjectName(QStringLiteral("cmbEstado"));
    // LeerCurso and CambiarFechas choose an entry here by its position in EstadosCurso::Letras(),
    // so Nombres() and Letras() must keep the same order.
    cmbEstado->addItems(EstadosCurso::Nombres());
    cmbEstado->setCurrentIndex(-1);
    cmbEstado->setGeometry(twipsRect(7080, 1080, 1920, 315));
    ImgEstado = new QLabel(this);
    ImgEstado->setObjectName(QStringLiteral("ImgEstado"));
    ImgEstado->setGeometry(twipsRect(9060, 1110, 240, 240));
    // Connected after the index has been set to -1 and ImgEstado has been made, because
    // CambiarEstado draws into that label.
    connect(cmbEstado, &QComboBox::currentIndexChanged, this, &DetalleCurso::CambiarEstado);

    // Each row carries the address of a member pointer, so the loop both creates the date box and
    // stores it in dtpPrevista, dtpInicio or dtpFin.
    const std::array<std::tuple<const char*, const char*, OptionalDateEdit**>, 3> fechas{{
        {"Fecha prevista inicio", "dtpPrevista", &dtpPrevista},
        {"Fecha de inicio", "dtpInicio", &dtpInicio},
        {"Finalizado el día", "dtpFin", &dtpFin},
    }};
    for (std::size_t i = 0; i < fechas.size(); ++i) {
        const auto& [texto, nombre, fecha] = fechas[i];
        // The first date's caption is the longest: the next dates stand a little further right, so that
        // each caption reads apart from the one before it with today's fonts.
        constexpr std::array<int, 3> kIzquierda{240, 2340, 4200};
        // Each box is 1800 wide, so they end at 2040, 4140 and 6000, clear of the next start at
        // 2340, 4200 and 6120, where the hours begin.
        const int x = kIzquierda[i];
        ControlesFormacion::Etiqueta(*this, "", QString::fromUtf8(texto), x, 1500, 1860);
        *fecha = new OptionalDateEdit(this, QLatin1String(nombre));
        (*fecha)->setGeometry(twipsRect(x, 1740, 1800, 315));
        (*fecha)->setDate(QDate::currentDate());
        (*fecha)->setDate(QDate());
    }
    // These connections come after the loop has set the dates. MostrarDias uses controller_, which
    // addController assigns later, so a signal that reached it during construction would find no
    // controller.
    for (OptionalDateEdit* fecha : {dtpInicio, dtpFin}) {
        connect(fecha->box(), &QCheckBox::toggled, this, &DetalleCurso::CambiarFechas);
        connect(fecha->editor(), &QDateEdit::dateChanged, this, &DetalleCurso::CambiarFechas);
    }
    connect(dtpFin->box(), &QCheckBox::toggled, this, &DetalleCurso::MostrarDias);

    ControlesFormacion::Etiqueta(*this, "labHoras", QStringLiteral("Número de horas"), 6120, 1500, 1500);
    txtHoras = new QLineEdit(this);
    txtHoras->setObjectName(QStringLiteral("txtHoras"));
    txtHoras->setAlignment(Qt::AlignRight);
    txtHoras->setGeometry(twipsRect(6120, 1740, 1440, 315));
    // The days stand a little to the right, in the room before the buttons, so that the hours' caption reads
    // whole with today's fonts.
    labDias =
        ControlesFormacion::Etiqueta(*this, "labDias", QStringLiteral("Días para evaluar"), 7920, 1500, 1500);
    txtDias = new QLineEdit(this);
    txtDias->setObjectName(QStringLiteral("txtDias"));
    txtDias->setAlignment(Qt::AlignRight);
    txtDias->setGeometry(twipsRect(7920, 1740, 1440, 315));
    // editingFinished comes on Enter or when the box loses focus, so a half-typed number is left
    // alone while the user is still in it.
    for (QLineEdit* numero : {txtHoras, txtDias}) {
        connect(numero, &QLineEdit::editingFinished, this, [this, numero] { NormalizarNumero(numero); });
    }

    chkInterna = new QCheckBox(QStringLiteral("Formación interna"), this);
    chkInterna->setObjectName(QStringLiteral("chkInterna"));
    chkInterna->setGeometry(twipsRect(240, 2160, 2400, 300));
    // A new course starts as internal training, since LeerCurso leaves both boxes as they are when
    // there is no record.
    chkInterna->setChecked(true);
    chkExterna = new QCheckBox(QStringLiteral("Formación externa"), this);
    chkExterna->setObjectName(QStringLiteral("chkExterna"));
    chkExterna->setGeometry(twipsRect(4680, 2160, 2400, 300));
    // clicked comes from the user and not from setChecked. LeerCurso can therefore tick the boxes
    // without clearing the teachers or the provider, and the two handlers can untick each other
    // without calling one another.
    connect(chkInterna, &QCheckBox::clicked, this, &DetalleCurso::PulsarInterna);
    connect(chkExterna, &QCheckBox::clicked, this, &DetalleCurso::PulsarExterna);
    labEmpleados = ControlesFormacion::Etiqueta(
        *this, "labEmpleados", QStringLiteral("Empleados que imparten la formación"), 240, 2520, 3960);
    labCentro = ControlesFormacion::Etiqueta(
        *this, "labCentro", QStringLiteral("Organismo/centro/academia  que imparte la formación"), 4380, 2520,
        5400);
    txtImparten = caja(*this, "txtImparten", twipsRect(4680, 2760, 4320, 1200), kLimiteCentro);

    ControlesFormacion::Etiqueta(*this, "labObservaciones", QStringLiteral("Observaciones"), 240, 6960, 3000);
    txtObservaciones = caja(*this, "txtObservaciones", twipsRect(240, 7200, 8760, 720), kLimiteObservaciones);
}

void DetalleCurso::addButtons() {
    const auto boton = [this](const char* nombre, const char* dibujo, const char* ayuda, const QRect& sitio) {
        return addPictureButton(*this, QLatin1String(nombre), ImagenesFormacion::Boton(dibujo),
                                QString::fromUtf8(ayuda), sitio);
    };
    // BotAceptar, BotGrabar and BotCancelar get no click handler in this method; they are handed
    // to the controller through buttonColumn.
    BotAceptar =
        boton("BotAceptar", "aceptar", " Grabar y salir ", twipsRect(kIzquierdaBotones, 840, 1215, 375));
    BotGrabar = boton("BotGrabar", "grabar", " Grabar las modificaciones ",
                      twipsRect(kIzquierdaBotones, 1320, 1215, 375));
    BotImprimir =
        boton("BotImprimir", "imprimir", " Imprimir ", twipsRect(kIzquierdaBotones, 1800, 1215, 375));
    BotCancelar =
        boton("BotCancelar", "cancelar", " Salir sin grabar ", twipsRect(kIzquierdaBotones, 2280, 1215, 375));
    botNuevo2 = boton("botNuevo2", "nuevo", " Añadir empleado ", twipsRect(4260, 2760, 330, 330));
    botBorrar2 =
        boton("botBorrar2", "borrar", " Quitar empleados seleccioados ", twipsRect(4260, 3120, 330, 330));
    botModificar = boton("botModificar", "detalle", " Detalle de empleado que recibe la formación ",
                         twipsRect(9120, 4320, 330, 330));
    botNuevo = boton("botNuevo", "nuevo", " Añadir empleado ", twipsRect(9120, 4680, 330, 330));
    botBorrar =
        boton("botBorrar", "borrar", " Quitar empleados seleccionados ", twipsRect(9120, 5040, 330, 330));
    connect(BotImprimir, &QPushButton::clicked, this,
            [this] { reports::ImprimirConSeleccion(session_, reports::motor(), *this, this); });
    connect(botNuevo2, &QPushButton::clicked, this, &DetalleCurso::AnadirProfesores);
    connect(botBorrar2, &QPushButton::clicked, this, &DetalleCurso::QuitarProfesores);
    connect(botModificar, &QPushButton::clicked, this, &DetalleCurso::MostrarAlumno);
    connect(botNuevo, &QPushButton::clicked, this, &DetalleCurso::AnadirAlumnos);
    connect(botBorrar, &QPushButton::clicked, this, &DetalleCurso::QuitarAlumnos);
}

EditingController* DetalleCurso::addController() {
    EditingSetup setup;
    setup.recordSql = DatosCursos::ConsultaCurso();
    setup.grant = writeGrantFor(session_, DatosCursos::Funcionalidad());
    // Each optional date gives two controls, its tick box and its editor, because a change in
    // either one changes the date. A new input field has to be added here too, as well as in
    // LeerCurso and cursoMostrado.
    setup.dataControls = {txtDescripcion,     cmbEstado,
                          dtpPrevista->box(), dtpPrevista->editor(),
                          dtpInicio->box(),   dtpInicio->editor(),
                          dtpFin->box(),      dtpFin->editor(),
                          txtHoras,           txtDias,
                          chkInterna,         chkExterna,
                          txtImparten,        txtObservaciones};
    setup.buttonColumn = {BotAceptar, BotGrabar, BotImprimir, BotCancelar};
    setup.readFailure = kErrorLectura;

    EditingHooks hooks;
    hooks.saveFailure = saveFailureMessage(kErrorGrabacion);
    hooks.read = [this](const db::Recordset& registro, bool encontrado) { LeerCurso(registro, encontrado); };
    hooks.validate = [this] {
        // A save reached without leaving a number box shows what it saves.
        NormalizarNumero(txtHoras);
        NormalizarNumero(txtDias);
        return ValidarCurso();
    };
    // Takes the key for a new course from the counter. An invalid QVariant tells the caller that
    // no key was obtained, and the user has been told why by then.
    hooks.newKey = [this]() -> QVariant {
        const Conexion::TakenKey clave =
            Conexion::ObtenerClaveTecnica(session_.cnnConexion, DatosCursos::Contador());
        if (!clave.ok()) {
            // MostrarFalloContador answers whether it dealt with the failure itself; the general
            // save message follows when it did not, so the user does not get two.
            if (!Ficheros::MostrarFalloContador(this, clave.status())) {
                db::Recordset ninguno;
                Ficheros::MostrarErrorRegistro(this, ninguno, true, kErrorGrabacion, clave.status());
            }
            return {};
        }
        // Kept in a member because the record, its teachers and its attendees must all be written
        // under the same key while codigo_ is still 0.
        codigoNuevo_ = clave.value();
        return codigoNuevo_;
    };
    hooks.write = [this](db::Recordset& registro, bool nuevo) {
        Curso curso = cursoMostrado();
        // The nuevo flag passed in decides the key here, whatever cursoMostrado has put in it.
        curso.codigo = nuevo ? codigoNuevo_ : codigo_;
        return DatosCursos::EscribirCurso(registro, curso, nuevo);
    };
    // Teachers and attendees go through the connection handed in, under the key the course itself
    // has: codigoNuevo_ for a new course, codigo_ for a stored one.
    hooks.writeDependents = [this](db::Connection& conexion) {
        return DatosCursos::GrabarDependientes(conexion, controller_->isNew() ? codigoNuevo_ : codigo_,
                                               docentes_, alumnos_);
    };
    hooks.saved = [this] { Grabado(); };
    return new EditingController(*this, session_, std::move(setup), std::move(hooks));
}

bool DetalleCurso::Cargar() {
    // A failed load ends here, before anything asks for the write right or touches the buttons.
    if (!controller_->load()) {
        return false;
    }
    // A new course gets no key at this point; newKey supplies one when it is saved.
    if (codigo_ != 0) {
        controller_->setKey(codigo_);
    }
    const bool escritura = controller_->booAccesoEscritura();
    // This loop looks at the write right alone. MostrarFormacion must run after it, as it also
    // switches the two teacher buttons off when the training is not internal.
    for (QPushButton* boton : {botNuevo2, botBorrar2, botNuevo, botBorrar, botModificar}) {
        boton->setEnabled(escritura);
    }
    for (const char* entrada : {"mnuNuevo", "mnuBorrar", "mnuNuevo2", "mnuBorrar2", "mnuSep2"}) {
        // The menu entries are found by object name, so renaming an action drops it from this loop
        // without an error: findChild gives null and the entry keeps its visibility.
        if (auto* accion = findChild<QAction*>(QLatin1String(entrada))) {
            accion->setVisible(escritura);
        }
    }
    MostrarFormacion();
    MostrarDias();
    return true;
}

bool DetalleCurso::booAccesoEscritura() const {
    return controller_->booAccesoEscritura();
}

bool DetalleCurso::booModificado() const {
    return controller_->booModificado();
}

bool DetalleCurso::GrabarCurso() {
    return controller_->save();
}

// What is stored shows as it is: both boxes, every teacher row and the provider's text.
void DetalleCurso::LeerCurso(const db::Recordset& registro, bool encontrado) {
    // With no record the card stays empty apart from the first state in the list. cargado_ is set
    // on this path too, so that CambiarFechas works for new courses.
    if (!encontrado) {
        cmbEstado->setCurrentIndex(0);
        cargado_ = true;
        return;
    }
    const Curso curso = DatosCursos::CursoDe(registro);
    cmbEstado->setCurrentIndex(int(EstadosCurso::Letras().indexOf(curso.estado)));
    txtDescripcion->setText(curso.descripcion);
    txtObservaciones->setPlainText(curso.observaciones);
    // The three dates are set while cargado_ is still false on a first read, so a course stored as
    // "Previsto" with both start and end keeps its state instead of being moved on by
    // CambiarFechas.
    dtpPrevista->setDate(curso.prevista);
    dtpInicio->setDate(curso.inicio);
    dtpFin->setDate(curso.fin);
    // Zero hours show as an empty box, not as a 0.
    txtHoras->setText(curso.horas > 0 ? NumeroCurso::Texto(curso.horas) : QString());
    // Filled after dtpFin, because MostrarDias clears this box whenever the end date is unticked.
    // Stored days without an end date are not shown.
    txtDias->setText(curso.dias > 0 && curso.fin.isValid() ? NumeroCurso::Texto(curso.dias) : QString());
    chkInterna->setChecked(curso.interna);
    chkExterna->setChecked(curso.externa);
    txtImparten->setPlainText(curso.centro);
    MostrarFormacion();
    MostrarDias();
    // The attendees are read only if the teachers were, so one failure gives one message.
    db::Status status = DatosCursos::LeerDocentes(controller_->connection(), codigo_, docentes_);
    if (status.ok()) {
        status = DatosCursos::LeerAlumnos(controller_->connection(), codigo_, alumnos_);
    }
    if (!status.ok()) {
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, kErrorLectura, status);
    }
    MostrarProfesores();
    MostrarAlumnos();
    cargado_ = true;
}

bool DetalleCurso::ValidarCurso() {
    const QDate inicio = dtpInicio->date();
    const QDate fin = dtpFin->date();
    // The check needs both dates; with either one missing it passes. A course that starts and ends
    // on the same day is accepted.
    if (inicio.isValid() && fin.isValid() && inicio > fin) {
        Ficheros::MostrarError(this, false, kFechasInvertidas);
        return false;
    }
    if (fin.isValid()) {
        for (const Alumno& alumno : alumnos_) {
            // Attendees without an evaluation date are passed over. With an end on the 10th, an
            // evaluation on the 9th stops the save and one on the 10th does not.
            if (alumno.fecha.isValid() && alumno.fecha < fin) {
                Ficheros::MostrarError(this, false, kEvaluacionTemprana);
                return false;
            }
        }
    }
    return true;
}

Curso DetalleCurso::cursoMostrado() const {
    Curso curso;
    // During the first save codigo_ is still 0, so the key just taken from the counter is used.
    curso.codigo = controller_->isNew() ? codigoNuevo_ : codigo_;
    curso.descripcion = txtDescripcion->text();
    curso.estado = EstadosCurso::Letra(cmbEstado->currentText());
    curso.observaciones = txtObservaciones->toPlainText();
    curso.prevista = dtpPrevista->date();
    curso.inicio = dtpInicio->date();
    curso.fin = dtpFin->date();
    // The text is normalized again here, so the result does not depend on the box having been left
    // first. fabs drops a minus sign: -8 hours become 8.
    curso.horas = std::fabs(NumeroCurso::Leer(NumeroCurso::Normalizar(txtHoras->text())));
    // Without an end date the days are stored as 0, in step with the box that MostrarDias empties.
    curso.dias = curso.fin.isValid() ? NumeroCurso::Leer(NumeroCurso::Normalizar(txtDias->text())) : 0;
    curso.interna = chkInterna->isChecked();
    curso.externa = chkExterna->isChecked();
    // The provider's text belongs to external training and is stored empty for any other course.
    curso.centro = curso.externa ? txtImparten->toPlainText() : QString();
    return curso;
}

// After a committed save: the caption and the plan's row.
void DetalleCurso::Grabado() {
    // Must come before cursoMostrado, which takes codigo_ once the controller no longer counts the
    // record as new.
    codigo_ = controller_->key().toInt();
    const Curso curso = cursoMostrado();
    setWindowTitle(caption(curso.descripcion, false));
    if (Cursos* plan = Cursos::cargado()) {
        // Sets, so that a code appears once however many rows hold it: one evaluator for three
        // attendees gives one entry.
        QSet<QString> profesores;
        QSet<QString> asistentes;
        QSet<QString> evaluadores;
        for (const Docente& docente : docentes_) {
            profesores.insert(docente.codigo);
        }
        for (const Alumno& alumno : alumnos_) {
            asistentes.insert(alumno.codigo);
            // An attendee may have no evaluator yet, and an empty code must not reach the plan as
            // if it were a person.
            if (!alumno.evaluador.isEmpty()) {
                evaluadores.insert(alumno.evaluador);
            }
        }
        plan->Actualizar(curso, profesores, asistentes, evaluadores);
    }
}

void DetalleCurso::CambiarEstado() {
    const QString letra = EstadosCurso::Letra(cmbEstado->currentText());
    // A text that matches no known state, such as the empty one at index -1, leaves the picture
    // unchanged.
    if (!EstadosCurso::Nombre(letra).isEmpty()) {
        ImgEstado->setPixmap(QPixmap(ImagenesFormacion::Fila(letra)));
    }
}

// A planned course whose start and end are both given has been given.
void DetalleCurso::CambiarFechas() {
    // The change goes one way: clearing a date later does not bring "Previsto" back, and a state
    // the user has chosen otherwise is not touched.
    if (cargado_ && cmbEstado->currentText() == QLatin1String("Previsto") && dtpInicio->date().isValid() &&
        dtpFin->date().isValid()) {
        cmbEstado->setCurrentIndex(int(EstadosCurso::Letras().indexOf(QStringLiteral("R"))));
    }
}

// Days to evaluate count only after an end date.
void DetalleCurso::MostrarDias() {
    const bool hayFin = dtpFin->date().isValid();
    // The days are cleared and not merely locked, so ticking the end date again starts from an
    // empty box.
    if (!hayFin) {
        txtDias->clear();
    }
    labDias->setEnabled(hayFin);
    txtDias->setEnabled(hayFin);
    // The box looks locked for either reason: no end date, or a user who may not write.
    paintLocked(*txtDias, !hayFin || !controller_->booAccesoEscritura());
}

void DetalleCurso::MostrarFormacion() {
    const bool interna = chkInterna->isChecked();
    const bool externa = chkExterna->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(labEmpleados), static_cast<QWidget*>(lvwImparten)}) {
        control->setEnabled(interna);
    }
    // Before addController has run there is no write right to ask for, so the teacher buttons stay
    // off.
    const bool escritura = controller_ && controller_->booAccesoEscritura();
    botNuevo2->setEnabled(interna && escritura);
    botBorrar2->setEnabled(interna && escritura);
    labCentro->setEnabled(externa);
    txtImparten->setEnabled(externa);
    paintLocked(*txtImparten, !externa || !escritura);
}

// The user's own tick: the other kind goes, and with internal training its teachers.
void DetalleCurso::PulsarInterna(bool marcada) {
    // Ticking one kind unticks the other, but unticking leaves the other as it is, so a course may
    // end up with neither.
    if (marcada) {
        chkExterna->setChecked(false);
        txtImparten->clear();
    } else {
        // Empties the list in memory; the stored teachers are not touched until the course is
        // saved.
        docentes_.clear();
        MostrarProfesores();
    }
    MostrarFormacion();
}

void DetalleCurso::PulsarExterna(bool marcada) {
    if (marcada) {
        chkInterna->setChecked(false);
        docentes_.clear();
        MostrarProfesores();
    }
    // Cleared on ticking as well as on unticking, so the provider always starts empty after a
    // click on this box.
    txtImparten->clear();
    MostrarFormacion();
}

void DetalleCurso::NormalizarNumero(QLineEdit* caja) {
    // On an unmodified course, merely passing through a box must not rewrite the stored number and
    // so make the course look edited.
    if (!controller_->booModificado()) {
        return;
    }
    const QString normalizado = NumeroCurso::Normalizar(caja->text());
    // setText emits textChanged for a different text, so the box is written only when normalizing
    // has altered something.
    if (normalizado != caja->text()) {
        caja->setText(normalizado);
    }
}

void DetalleCurso::changeEvent(QEvent* event) {
    // ActivationChange arrives both when the window gains and when it loses activation;
    // isActiveWindow picks out the gain, and the pointer goes back to normal then.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(event);
}

} // namespace dovra
