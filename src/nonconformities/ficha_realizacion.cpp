/*
 * Shows one realisation of a corrective action in a modal card, for editing or only for reading.
 * Editar builds the card, runs it and hands an accepted realisation to the caller through the
 * realizacionAceptada signal; the card itself writes nothing to the database. Changes count only
 * once the card has been shown, so filling it does not mark it as modified. Leaving it goes
 * through done, which asks about pending changes unless botAceptar has already dealt with them.
 */
#include <nonconformities/ficha_realizacion.h>

#include <access/usuarios_sel.h>
#include <foundation/closing_question.h>
#include <foundation/combo_choice.h>
#include <foundation/date_box.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/twips.h>
#include <incidences/datos_detalle.h>
#include <nonconformities/acciones_imagenes.h>

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

namespace dovra {
namespace {

// Counted as QString::size does, in UTF-16 units.
constexpr int kResultadoMaximo = 100;

const QString kErrorUsuarios =
    QStringLiteral("Error indefinido. Se ha producido un error al construir la lista de usuarios.");
const QString kPreguntaCambios =
    QStringLiteral("Se han detectado modificaciones, ¿desea aceptar los cambios?");

// The y given is the top of the control that the label belongs to; the label sits 240 twips above
// it, so 840 places it at 600.
QLabel* etiqueta(QWidget& ventana, const char* nombre, const char* texto, int x, int y, int ancho) {
    auto* label = new QLabel(QString::fromUtf8(texto), &ventana);
    label->setObjectName(QLatin1String(nombre));
    label->setGeometry(twipsRect(x, y - 240, ancho, 240));
    return label;
}

QComboBox* persona(QWidget& ventana, const char* nombre, int y) {
    auto* lista = new QComboBox(&ventana);
    lista->setObjectName(QLatin1String(nombre));
    lista->setEditable(false);
    lista->setGeometry(twipsRect(600, y, 3975, 315));
    // The window filters the events of the list so that Enter can open the selection window.
    lista->installEventFilter(&ventana);
    return lista;
}

QLabel* lupa(QWidget& ventana, const char* nombre, int y) {
    auto* imagen = new QLabel(&ventana);
    imagen->setObjectName(QLatin1String(nombre));
    imagen->setToolTip(QStringLiteral(" Ir a listado de selección "));
    imagen->setPixmap(QPixmap(AccionesImagenes::Boton("lupa")));
    imagen->setGeometry(twipsRect(240, y, 330, 315));
    imagen->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the window picks up the mouse release through its event
    // filter.
    imagen->installEventFilter(&ventana);
    return imagen;
}

// Starts at today, which is what stays on show when the stored realisation has no date.
QDateEdit* fecha(QWidget& ventana, const char* nombre, int y) {
    auto* dia = new DateBox(QDate::currentDate(), &ventana);
    dia->setObjectName(QLatin1String(nombre));
    dia->setGeometry(twipsRect(4650, y, 1530, 315));
    return dia;
}

} // namespace

FichaRealizacion::FichaRealizacion(Session& session, db::Connection& connection, QWidget* owner,
                                   WriteGrant grant, bool escritura,
                                   const std::optional<DatosRealizacion>& realizacion)
    : WindowBase({.name = QStringLiteral("FichaRealizacion"),
                  .caption = QStringLiteral("Realización de acción correctiva"),
                  .widthTwips = 8010,
                  .heightTwips = 3480,
                  .helpKey = QStringLiteral("RCA_NAC"),
                  .modal = true},
                 owner),
      session_(session), grant_(std::move(grant)), escritura_(escritura) {
    // The busy pointer set here is taken back by showEvent.
    setBusyPointer();
    addTitleBand(QStringLiteral("Realización de acción correctiva"), AccionesImagenes::Titulo("realizacion"));
    addControls();
    addHelpPicture();
    declareClosingQuestion(*this, [this] { return mayClose(); });
    // The lists must be filled before Presentar, which chooses the people in them.
    ConstruirListas(connection);
    if (realizacion) {
        Presentar(*realizacion);
    }
    if (!escritura_) {
        Bloquear();
    }
}

void FichaRealizacion::Editar(Session& session, db::Connection& connection, QWidget* owner,
                              const WriteGrant& grant, bool escritura,
                              const std::optional<DatosRealizacion>& realizacion,
                              const std::function<void(const DatosRealizacion&)>& tomar) {
    FichaRealizacion ficha(session, connection, owner, grant, escritura, realizacion);
    // Connected before the card is shown, because the signal is emitted while showModal is still
    // running.
    connect(&ficha, &FichaRealizacion::realizacionAceptada, &ficha, tomar);
    showModal(ficha);
    setDefaultPointer();
}

void FichaRealizacion::addControls() {
    etiqueta(*this, "Label1", "A realizar por ...", 600, 840, 3975);
    cmbARealizar = persona(*this, "cmbARealizar", 840);
    imgListado = lupa(*this, "imgListado", 840);
    etiqueta(*this, "Label3", "Fecha prevista fin", 4650, 840, 1770);
    dtpFPF = fecha(*this, "dtpFPF", 840);
    etiqueta(*this, "Label2", "A verificar por ...", 600, 1440, 3975);
    cmbAVerificar = persona(*this, "cmbAVerificar", 1440);
    Image1 = lupa(*this, "Image1", 1440);
    etiqueta(*this, "Label4", "Fecha verificación", 4650, 1440, 1770);
    dtpFVer = fecha(*this, "dtpFVer", 1440);
    etiqueta(*this, "Label5", "Resultado verificación", 240, 2160, 6015);
    txtResultado = new QPlainTextEdit(this);
    txtResultado->setObjectName(QStringLiteral("txtResultado"));
    txtResultado->setGeometry(twipsRect(240, 2160, 6015, 1095));
    txtResultado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    botAceptar =
        addPictureButton(*this, QStringLiteral("botAceptar"), AccionesImagenes::Boton("aceptar"),
                         QStringLiteral(" Aceptar modificaciones  "), twipsRect(6480, 840, 1335, 375));
    botCancelar =
        addPictureButton(*this, QStringLiteral("botCancelar"), AccionesImagenes::Boton("cancelar"),
                         QStringLiteral(" Cancelar las modificaciones "), twipsRect(6480, 1320, 1335, 375));
    // An unchanged card closes without handing anything back, and one whose Aceptar fails stays
    // open. cerrando_ tells done that the question is already settled.
    connect(botAceptar, &QPushButton::clicked, this, [this] {
        if (!modificada_ || Aceptar()) {
            cerrando_ = true;
            accept();
        }
    });
    // reject ends in done, so cancelling with pending changes still raises the question.
    connect(botCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // activated is emitted only for a choice made by the user, not when the code sets the index.
    for (QComboBox* lista : {cmbARealizar, cmbAVerificar}) {
        connect(lista, &QComboBox::activated, this, &FichaRealizacion::Modificar);
    }
    connect(dtpFPF, &QDateEdit::dateChanged, this, [this](const QDate& dia) {
        // Without this guard, Presentar would carry the planned date over to the verification date
        // of a realisation that has none.
        if (lista_) {
            // The verification date follows the planned end until the user sets it apart.
            dtpFVer->setDate(dia);
        }
        Modificar();
    });
    connect(dtpFVer, &QDateEdit::dateChanged, this, &FichaRealizacion::Modificar);
    connect(txtResultado, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no length limit of its own, so the text is cut after the change: of
        // 103 characters the first 100 stay. The blocker keeps setPlainText from entering this
        // handler again, and the cursor is moved because setPlainText puts it back at the start.
        const QString texto = txtResultado->toPlainText();
        if (texto.size() > kResultadoMaximo) {
            const QSignalBlocker quieto(txtResultado);
            txtResultado->setPlainText(texto.left(kResultadoMaximo));
            txtResultado->moveCursor(QTextCursor::End);
        }
        Modificar();
    });
}

// The blank (nobody chosen), then the employees without a leaving date by name, the same in both lists.
void FichaRealizacion::ConstruirListas(db::Connection& connection) {
    QList<DatosDetalle::Opcion> empleados;
    const db::Status status = DatosDetalle::Empleados(connection, empleados);
    for (QComboBox* lista : {cmbARealizar, cmbAVerificar}) {
        // The blank carries an empty code as its data, which is how Aceptar recognises that nobody
        // was chosen.
        lista->addItem(QStringLiteral(" "), QString());
        for (const DatosDetalle::Opcion& empleado : std::as_const(empleados)) {
            lista->addItem(empleado.texto, empleado.codigo);
        }
        lista->setCurrentIndex(0);
    }
    // The error is shown after the loop, once for both lists, when each already has at least its
    // blank.
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, kErrorUsuarios, status);
    }
}

void FichaRealizacion::Presentar(const DatosRealizacion& realizacion) {
    // A person the list does not hold (an employee who has left) is added at its end.
    chooseOrAppend(*cmbARealizar, realizacion.realizador, realizacion.nombreRealizador);
    chooseOrAppend(*cmbAVerificar, realizacion.verificador, realizacion.nombreVerificador);
    // An invalid date is not passed on, so the box keeps its starting day.
    if (realizacion.fechaPrevista.isValid()) {
        dtpFPF->setDate(realizacion.fechaPrevista);
    }
    if (realizacion.fechaVerificacion.isValid()) {
        dtpFVer->setDate(realizacion.fechaVerificacion);
    }
    txtResultado->setPlainText(realizacion.resultado);
    modificada_ = false;
}

// The text stays enabled but read-only, so it can still be scrolled and read. The lists are closed
// to mouse and focus and painted as locked, while the dates and the pictures are disabled
// outright.
void FichaRealizacion::Bloquear() {
    txtResultado->setReadOnly(true);
    for (QComboBox* lista : {cmbARealizar, cmbAVerificar}) {
        lista->setAttribute(Qt::WA_TransparentForMouseEvents);
        lista->setFocusPolicy(Qt::NoFocus);
        paintLocked(*lista, true);
    }
    paintLocked(*txtResultado, true);
    for (QWidget* control : std::initializer_list<QWidget*>{dtpFPF, dtpFVer, imgListado, Image1}) {
        control->setEnabled(false);
    }
    botAceptar->setToolTip({});
    botCancelar->setToolTip({});
}

// From here on a change counts as the user's; setting lista_ any earlier would make the initial
// filling count too.
void FichaRealizacion::showEvent(QShowEvent* event) {
    WindowBase::showEvent(event);
    lista_ = true;
    setDefaultPointer();
}

void FichaRealizacion::Modificar() {
    if (lista_) {
        modificada_ = true;
    }
}

// Lets the user pick a person in a separate window and puts the choice in the given list. Does
// nothing on a read-only card, and a window left without a choice changes nothing.
void FichaRealizacion::SeleccionarPersona(QComboBox* lista) {
    if (!escritura_) {
        return;
    }
    setBusyPointer();
    UsuariosSel selector(session_, this);
    showModal(selector);
    setDefaultPointer();
    if (const std::optional<PickedRow>& elegido = selector.picked()) {
        chooseOrAppend(*lista, elegido->code, elegido->name);
        // The lists report only choices made directly in them, so this one has to be marked by
        // hand.
        Modificar();
    }
}

// Hands the realisation back; the grant is asked again first, and without it the card stays open.
bool FichaRealizacion::Aceptar() {
    if (!ConfirmarPermisoEscritura(this, grant_)) {
        return false;
    }
    // The values follow the field order of DatosRealizacion. For the blank entry the name is
    // stored as empty, not as the single space the list displays.
    aceptada_ = DatosRealizacion{
        cmbARealizar->currentData().toString(),
        cmbARealizar->currentData().toString().isEmpty() ? QString() : cmbARealizar->currentText(),
        cmbAVerificar->currentData().toString(),
        cmbAVerificar->currentData().toString().isEmpty() ? QString() : cmbAVerificar->currentText(),
        dtpFPF->date(),
        dtpFVer->date(),
        txtResultado->toPlainText()};
    // Cleared before the signal, so the closing that follows finds no pending changes.
    modificada_ = false;
    emit realizacionAceptada(*aceptada_);
    return true;
}

// "Sí" hands the changes to the corrective action at once; "Cancelar", or a change that may not be written
// after all, keeps the card open.
bool FichaRealizacion::mayClose() {
    return !modificada_ || askKeepOrDrop(*this, kPreguntaCambios, [this] { return Aceptar(); });
}

// Every way of closing passes here. A refused question returns without closing, and cerrando_
// skips the question after botAceptar.
void FichaRealizacion::done(int result) {
    if (!cerrando_) {
        if (!closingAllowed(*this)) {
            return;
        }
        // If the user cancels but answers the question with yes, Aceptar has already handed the
        // data over, so the result turns from Rejected to Accepted.
        if (aceptada_) {
            result = QDialog::Accepted;
        }
    }
    cerrando_ = false;
    WindowBase::done(result);
}

// Opens the selection window from a click on either picture or from Enter in either list.
bool FichaRealizacion::eventFilter(QObject* watched, QEvent* event) {
    // Maps the picture or list that received the event to the list to be filled; any other object
    // gives null, but the conditions below let only these four through.
    const auto abrir = [this, watched]() -> QComboBox* {
        if (watched == imgListado || watched == cmbARealizar) {
            return cmbARealizar;
        }
        return watched == Image1 || watched == cmbAVerificar ? cmbAVerificar : nullptr;
    };
    if (event->type() == QEvent::MouseButtonRelease && (watched == imgListado || watched == Image1)) {
        SeleccionarPersona(abrir());
        return true;
    }
    if (event->type() == QEvent::KeyPress && (watched == cmbARealizar || watched == cmbAVerificar)) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            SeleccionarPersona(abrir());
            // Swallowing the key keeps Enter from also reaching the dialog, where it could press
            // the default button.
            return true;
        }
    }
    return WindowBase::eventFilter(watched, event);
}

} // namespace dovra
