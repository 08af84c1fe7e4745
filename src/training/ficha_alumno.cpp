/*
 * Shows one attendee's evaluation in a modal card and hands the edited values back to its opener.
 * The constructor builds the controls, loads the evaluators and fills in the stored values, and
 * only then sets cargado_, so filling the card does not count as editing it. From there on an edit
 * sets modificado_, and handOverChanges, reached from the accept button or from the closing
 * question, emits cambiosAceptados with a whole Alumno. Marking the attendee as absent clears and
 * disables the evaluation fields.
 */
#include <training/ficha_alumno.h>

#include <training/controles_formacion.h>
#include <training/datos_cursos.h>
#include <training/imagenes_formacion.h>

#include <access/usuarios_sel.h>
#include <db/recordset.h>
#include <foundation/closing_question.h>
#include <foundation/combo_choice.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/lookups.h>
#include <foundation/optional_date_edit.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace dovra {
namespace {

// Counted in QString units, that is UTF-16 code units, so a character outside the basic plane uses
// two.
constexpr int kLimiteComentario = 255;
const QString kPreguntaCambios =
    QStringLiteral("Se han detectado modificaciones, ¿desea aceptar los cambios?");

} // namespace

FichaAlumno::FichaAlumno(Session& session, QWidget* owner, const Alumno& alumno, bool accesoEscritura)
    : WindowBase({.name = QStringLiteral("FichaAlumno"),
                  .caption = alumno.nombre,
                  .widthTwips = 6600,
                  .heightTwips = 5400,
                  .helpKey = DatosCursos::Funcionalidad(),
                  .modal = true},
                 owner),
      session_(session), alumno_(alumno), escritura_(accesoEscritura) {
    addTitleBand(QStringLiteral("Detalle del empleado que recibe la formación"),
                 ImagenesFormacion::Titulo("alumno"));
    addControls();
    addHelpPicture();
    // The evaluators must be in the combo before Preparar looks for the stored one; otherwise he
    // would be appended as missing, and then lost when the list is cleared for loading.
    CargarEvaluadores();
    Preparar();
    if (!escritura_) {
        BloquearSinEscritura();
    }
    cargado_ = true;
    declareClosingQuestion(*this, [this] { return mayClose(); });
}

// etiquetas_ gathers the captions that MarcarNoAsiste greys out together with their fields.
void FichaAlumno::addControls() {
    // The score, its date and the evidence box in one row, the box's caption clear of the buttons.
    etiquetas_ << ControlesFormacion::Etiqueta(*this, "labEvaluacion", QStringLiteral("Evaluación"), 240, 960,
                                               1140);
    cmbEvaluacion = new QComboBox(this);
    cmbEvaluacion->setObjectName(QStringLiteral("cmbEvaluacion"));
    cmbEvaluacion->setGeometry(twipsRect(240, 1200, 1020, 315));
    // The blank is a single space at index 0, the index used elsewhere to clear the score.
    cmbEvaluacion->addItems({QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    etiquetas_ << ControlesFormacion::Etiqueta(*this, "labFEvaluacion", QStringLiteral("Fecha evaluación"),
                                               1440, 960, 1800);
    dtpFEvaluacion = new OptionalDateEdit(this, QStringLiteral("dtpFEvaluacion"));
    dtpFEvaluacion->setGeometry(twipsRect(1440, 1200, 1800, 315));
    chkEvidencia = new QCheckBox(QStringLiteral("Adjunta evidencia"), this);
    chkEvidencia->setObjectName(QStringLiteral("chkEvidencia"));
    chkEvidencia->setGeometry(twipsRect(3360, 1200, 2220, 315));

    etiquetas_ << ControlesFormacion::Etiqueta(*this, "labEvaluador", QStringLiteral("Evaluador"), 240, 1680,
                                               1200);
    cmbEvaluador = new QComboBox(this);
    cmbEvaluador->setObjectName(QStringLiteral("cmbEvaluador"));
    cmbEvaluador->setGeometry(twipsRect(240, 1920, 4800, 315));
    // Lets eventFilter see Enter in the combo, which opens the employee picker.
    cmbEvaluador->installEventFilter(this);
    imgEvaluador = new QLabel(this);
    imgEvaluador->setObjectName(QStringLiteral("imgEvaluador"));
    imgEvaluador->setPixmap(QPixmap(ImagenesFormacion::Boton("lupa")));
    imgEvaluador->setToolTip(QStringLiteral(" Ir al listado de empleados "));
    imgEvaluador->setGeometry(twipsRect(5100, 1920, 330, 315));
    imgEvaluador->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the click on the magnifier is caught in eventFilter.
    imgEvaluador->installEventFilter(this);

    // This caption stays out of etiquetas_, because the comment remains in use for an absent
    // attendee.
    ControlesFormacion::Etiqueta(*this, "Label3", QStringLiteral("Comentario"), 240, 2400, 1200);
    txtComentario = new QPlainTextEdit(this);
    txtComentario->setObjectName(QStringLiteral("txtComentario"));
    txtComentario->setGeometry(twipsRect(240, 2640, 5200, 1080));
    txtComentario->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(txtComentario, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = txtComentario->toPlainText();
        // Cutting the text fires textChanged again; the nested call finds 255 units, does not cut
        // and ends there. setPlainText puts the cursor at the start, so it is moved back to the
        // end for the user to go on typing.
        if (texto.size() > kLimiteComentario) {
            txtComentario->setPlainText(texto.left(kLimiteComentario));
            txtComentario->moveCursor(QTextCursor::End);
        }
        cambiado();
    });
    chkNoAsiste =
        new QCheckBox(QStringLiteral("El empleado no ha asistido o no ha finalizado la formación"), this);
    chkNoAsiste->setObjectName(QStringLiteral("chkNoAsiste"));
    chkNoAsiste->setGeometry(twipsRect(240, 3840, 5400, 315));

    BotAceptar = addPictureButton(*this, QStringLiteral("BotAceptar"), ImagenesFormacion::Boton("aceptar"),
                                  QStringLiteral(" Aceptar modificaciones "), twipsRect(5640, 960, 855, 375));
    BotCancelar =
        addPictureButton(*this, QStringLiteral("BotCancelar"), ImagenesFormacion::Boton("cancelar"),
                         QStringLiteral(" Cancelar modificaciones "), twipsRect(5640, 1440, 855, 375));

    // activated comes only from a choice by the user, not from setCurrentIndex, so filling or
    // clearing the combo in code does not propose a date and an evaluator.
    connect(cmbEvaluacion, &QComboBox::activated, this, &FichaAlumno::NotaElegida);
    connect(dtpFEvaluacion->box(), &QCheckBox::toggled, this, &FichaAlumno::cambiado);
    connect(dtpFEvaluacion->editor(), &QDateEdit::dateChanged, this, &FichaAlumno::cambiado);
    connect(chkEvidencia, &QCheckBox::clicked, this, &FichaAlumno::cambiado);
    connect(cmbEvaluador, &QComboBox::activated, this, &FichaAlumno::cambiado);
    // toggled also fires when the code ticks the box, unlike the clicked signal used for the
    // evidence.
    connect(chkNoAsiste, &QCheckBox::toggled, this, &FichaAlumno::MarcarNoAsiste);
    connect(BotAceptar, &QPushButton::clicked, this, &FichaAlumno::AceptarCambios);
    // reject is virtual, so this arrives at the override below, with its closing question.
    connect(BotCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The active employees by name, each by his code, after the blank entry of no evaluator.
void FichaAlumno::CargarEvaluadores() {
    cmbEvaluador->clear();
    // The empty code of this entry is what NotaElegida and handOverChanges read as no evaluator.
    cmbEvaluador->addItem(QStringLiteral(" "), QString());
    std::vector<std::pair<QString, QString>> empleados;
    const db::Status status = DatosCursos::CargarEmpleados(session_.cnnConexion, empleados);
    for (const auto& [codigo, nombre] : empleados) {
        cmbEvaluador->addItem(nombre, codigo);
    }
    cmbEvaluador->setCurrentIndex(0);
    // The list keeps what was read; a list short of evaluators is told, as the card's load failure.
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true, QStringLiteral("Error inesperado. Se ha producido un error al cargar el componente."),
            status);
    }
}

// The attendee's values as stored: the score is kept whether or not it has a date.
void FichaAlumno::Preparar() {
    // No score (an empty text, which the list does not offer) shows as the blank.
    cmbEvaluacion->setCurrentIndex(std::max(0, cmbEvaluacion->findText(alumno_.nota)));
    // The stored date has to come last: with the two calls reversed, the card would open with
    // today's date for every attendee.
    dtpFEvaluacion->setDate(QDate::currentDate());
    dtpFEvaluacion->setDate(alumno_.fecha);
    if (alumno_.evaluador.isEmpty()) {
        cmbEvaluador->setCurrentIndex(0);
    } else {
        ElegirEvaluador(alumno_.evaluador, alumno_.nombreEvaluador);
    }
    txtComentario->setPlainText(alumno_.comentario);
    chkEvidencia->setChecked(alumno_.evidencia);
    chkNoAsiste->setChecked(alumno_.ausente);
    // Called directly because setChecked emits nothing when the box already has that state, as
    // with an attendee who is not absent, and the controls still need their enabled state. For an
    // absent one it runs twice with the same result.
    MarcarNoAsiste(alumno_.ausente);
}

void FichaAlumno::BloquearSinEscritura() {
    for (QWidget* lista : {static_cast<QWidget*>(cmbEvaluacion), static_cast<QWidget*>(cmbEvaluador)}) {
        // A QComboBox has no read-only mode, so it is taken out of reach of the mouse and the
        // keyboard focus.
        lista->setAttribute(Qt::WA_TransparentForMouseEvents);
        lista->setFocusPolicy(Qt::NoFocus);
        paintLocked(*lista, true);
    }
    // Read-only instead of disabled, so a long comment can still be scrolled and selected.
    txtComentario->setReadOnly(true);
    paintLocked(*txtComentario, true);
    for (QWidget* control : {static_cast<QWidget*>(dtpFEvaluacion), static_cast<QWidget*>(chkEvidencia),
                             static_cast<QWidget*>(chkNoAsiste), static_cast<QWidget*>(imgEvaluador)}) {
        control->setEnabled(false);
    }
    // The tooltips speak of modifications, which this card cannot make; the buttons themselves
    // still close it.
    BotAceptar->setToolTip({});
    BotCancelar->setToolTip({});
}

// An evaluator the list lacks (one who has left) is added to it.
void FichaAlumno::ElegirEvaluador(const QString& codigo, const QString& nombre) {
    // Without a name the code is shown in its place, so the entry is never without text.
    chooseOrAppend(*cmbEvaluador, codigo, nombre.isEmpty() ? codigo : nombre);
}

// Choosing a score proposes today and the logged-in user as evaluator.
void FichaAlumno::NotaElegida() {
    if (!cargado_) {
        return;
    }
    modificado_ = true;
    // Only what is missing is proposed: a date or an evaluator already there stays when the score
    // changes.
    if (!dtpFEvaluacion->date().isValid()) {
        dtpFEvaluacion->setDate(QDate::currentDate());
    }
    if (cmbEvaluador->currentData().toString().isEmpty()) {
        ElegirEvaluador(session_.strUsuario, Consultas::NombreUsuario(session_, session_.strUsuario));
    }
}

// An absent attendee has no score, date, evidence or evaluator; the comment stays editable.
void FichaAlumno::MarcarNoAsiste(bool marcado) {
    // Clearing happens only when the mark is set. Removing it enables the fields again but does
    // not bring back the values they had.
    if (marcado) {
        cmbEvaluacion->setCurrentIndex(0);
        dtpFEvaluacion->setDate(QDate());
        chkEvidencia->setChecked(false);
        cmbEvaluador->setCurrentIndex(0);
    }
    // Both conditions count, so removing the absence mark cannot open the fields of a card without
    // write access.
    const bool usable = !marcado && escritura_;
    for (QWidget* control : {static_cast<QWidget*>(cmbEvaluacion), static_cast<QWidget*>(dtpFEvaluacion),
                             static_cast<QWidget*>(chkEvidencia), static_cast<QWidget*>(cmbEvaluador),
                             static_cast<QWidget*>(imgEvaluador)}) {
        control->setEnabled(usable);
    }
    for (QLabel* texto : std::as_const(etiquetas_)) {
        texto->setEnabled(!marcado);
    }
    paintLocked(*cmbEvaluacion, marcado || !escritura_);
    paintLocked(*cmbEvaluador, marcado || !escritura_);
    cambiado();
}

void FichaAlumno::SeleccionarEvaluador() {
    // The combo is disabled for an absent attendee, so this check also keeps the picker from
    // giving him an evaluator.
    if (!escritura_ || !cmbEvaluador->isEnabled()) {
        return;
    }
    setBusyPointer();
    UsuariosSel selector(session_, this);
    showModal(selector);
    setDefaultPointer();
    if (const auto& elegido = selector.picked()) {
        ElegirEvaluador(elegido->code, elegido->name);
        // Set by hand, because a choice made in code does not emit the activated signal that leads
        // to cambiado.
        modificado_ = true;
    }
}

// The common end of the change signals; before cargado_ is set they come from filling the card and
// are ignored.
void FichaAlumno::cambiado() {
    if (cargado_) {
        modificado_ = true;
    }
}

void FichaAlumno::handOverChanges() {
    if (!modificado_) {
        return;
    }
    // Starting from the attendee received keeps what the card does not edit, above all the code by
    // which takeAttendee finds him.
    Alumno aceptado = alumno_;
    aceptado.ausente = chkNoAsiste->isChecked();
    // With the blank chosen this is a single space, the text of that entry, not an empty string.
    aceptado.nota = cmbEvaluacion->currentText();
    aceptado.fecha = dtpFEvaluacion->date();
    aceptado.evidencia = chkEvidencia->isChecked();
    aceptado.evaluador = cmbEvaluador->currentData().toString();
    // The blank entry also has a space as its text, so the name is emptied explicitly when there
    // is no code.
    aceptado.nombreEvaluador = aceptado.evaluador.isEmpty() ? QString() : cmbEvaluador->currentText();
    aceptado.comentario = txtComentario->toPlainText();
    // Cleared before the signal, so the same changes are not handed over twice and a later close
    // does not ask about them.
    modificado_ = false;
    emit cambiosAceptados(aceptado);
}

// Without changes nothing is emitted and the card just closes.
void FichaAlumno::AceptarCambios() {
    handOverChanges();
    accept();
}

// A card with changes asks whether to accept them: "Sí" hands them to the course window at once, "Cancelar"
// keeps the card open.
bool FichaAlumno::mayClose() {
    // The question appears only if there are changes and write access; in the other cases the card
    // may close at once.
    return !modificado_ || !escritura_ || askKeepOrDrop(*this, kPreguntaCambios, [this] {
        handOverChanges();
        return true;
    });
}

// "Cancelar", Esc and the close box (whose close event the dialog turns into a rejection).
void FichaAlumno::reject() {
    if (closingAllowed(*this)) {
        // Calls the base version, since calling reject() again would come back here.
        WindowBase::reject();
    }
}

bool FichaAlumno::eventFilter(QObject* watched, QEvent* event) {
    const bool pulsada = watched == imgEvaluador && event->type() == QEvent::MouseButtonRelease;
    // Both the main Enter key and the one on the number pad count.
    const bool intro = watched == cmbEvaluador && event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (pulsada || intro) {
        SeleccionarEvaluador();
        // The event stops here, so Enter does not go on to the dialog, where it could press the
        // default button.
        return true;
    }
    return WindowBase::eventFilter(watched, event);
}

} // namespace dovra
