/*
 * Builds and runs the dialog that edits one predefined annotation, or creates one when no row was
 * given through MostrarFila. The constructor lays out the controls, loads the two lists and
 * connects the edit signals, which set booModificado_ once the dialog has been shown. Grabar turns
 * the controls into a row through Datos and writes it, by Modificar against the row read (leida_)
 * or by Crear with a newly taken key, and keeps it in escrita_. Closing ends in done, which puts
 * the question about unsaved changes and answers Accepted whenever escrita_ holds a row.
 */
#include <agenda_views/predefinida_detalle.h>

#include <agenda/campo_hora.h>
#include <agenda/controles_agenda.h>
#include <agenda/imagenes_agenda.h>
#include <agenda_views/iconos_catalogos.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/answer.h>
#include <foundation/closing_question.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/key_counters.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra {
namespace {

constexpr int kAncho = 7860;
constexpr int kAlto = 6000;

const QString kErrorEscribir = DatabaseTexts::recordWriteFailure();
const QString kErrorModificar = QStringLiteral("Error indefinido. Se ha producido un error al intentar "
                                               "modificar el registro. Compruebe la conexión con la "
                                               "base de datos.");

// Gives -1, which leaves the list without a selection, both for a code of 0 or less and for a code
// the list does not hold.
int IndiceDeCodigo(const QComboBox& combo, qint32 codigo) {
    return codigo > 0 ? combo.findData(codigo) : -1;
}

// The reverse of IndiceDeCodigo: a list without a selection reads as code 0, so a row with no
// state goes from 0 to index -1 and back to 0.
qint32 CodigoElegido(const QComboBox& combo) {
    return combo.currentIndex() >= 0 ? combo.currentData().toInt() : 0;
}

} // namespace

DetalleAnotacionPre::DetalleAnotacionPre(Session& session, db::Connection& conexionCatalogo,
                                         bool booAccesoEscritura, QWidget* catalogo)
    : WindowBase({.name = QStringLiteral("DetalleAnotacionPre"),
                  .caption = QStringLiteral("Anotación predefinida"),
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("AGE_PRE")},
                 catalogo),
      session_(session), conexion_(conexionCatalogo), booAccesoEscritura_(booAccesoEscritura) {
    // The busy pointer stays through the loading and until showEvent restores it.
    setBusyPointer();
    // The callback answers whether closing is allowed, while ComprobarModificaciones answers
    // whether the dialog must stay open, hence the negation. It runs when done calls
    // closingAllowed.
    declareClosingQuestion(*this, [this] { return !ComprobarModificaciones(); });
    addTitleBand(QStringLiteral("Detalle de anotación predefinida"),
                 IconosCatalogos::Titulo("titulo_detalle_predefinida"));
    using ControlesAgenda::Etiqueta;
    Etiqueta(*this, "labHora", QStringLiteral("Hora"), 240, 720, 1000);
    txtHora = new QLineEdit(QStringLiteral("0:00"), this);
    txtHora->setObjectName(QStringLiteral("txtHora"));
    txtHora->setGeometry(twipsRect(240, 960, 840, 315));
    udnHora = new Agenda::FlechasHora(this);
    udnHora->setGeometry(twipsRect(1080, 960, 255, 315));
    Agenda::UnirCampoHora(*txtHora, *udnHora);

    Etiqueta(*this, "labEstado", QStringLiteral("Estado"), 1560, 720, 2000);
    cmbEstado = new QComboBox(this);
    cmbEstado->setObjectName(QStringLiteral("cmbEstado"));
    cmbEstado->setGeometry(twipsRect(1560, 960, 2400, 315));
    Etiqueta(*this, "labCategoria", QStringLiteral("Categoría"), 4200, 720, 2000);
    icmCategoria = new QComboBox(this);
    icmCategoria->setObjectName(QStringLiteral("icmCategoria"));
    icmCategoria->setGeometry(twipsRect(4200, 960, 2400, 315));

    Etiqueta(*this, "labDescripcion", QStringLiteral("Descripción"), 240, 1440);
    txtDescripcion = new QPlainTextEdit(this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setGeometry(twipsRect(240, 1680, 6360, 1260));
    Etiqueta(*this, "labNotas", QStringLiteral("Notas"), 240, 3060);
    txtNotas = new QPlainTextEdit(this);
    txtNotas->setObjectName(QStringLiteral("txtNotas"));
    txtNotas->setGeometry(twipsRect(240, 3300, 6360, 1260));

    chkPrivada = new QCheckBox(QStringLiteral("Anotación privada"), this);
    chkPrivada->setObjectName(QStringLiteral("chkPrivada"));
    chkPrivada->setGeometry(twipsRect(240, 4740, 2400, 285));
    chkAlerta = new QCheckBox(QStringLiteral("Mostrar ventana de alertas"), this);
    chkAlerta->setObjectName(QStringLiteral("chkAlerta"));
    chkAlerta->setGeometry(twipsRect(240, 5100, 3000, 285));
    // The default for a new annotation; MostrarFila replaces it with the stored value.
    chkAlerta->setChecked(true);

    QPushButton* aceptar =
        addPictureButton(*this, QStringLiteral("BotAceptar"),
                         picturePath(IconosCatalogos::Carpeta(), QStringLiteral("botones/aceptar")),
                         QStringLiteral("Aceptar"), twipsRect(6840, 720, 855, 375));
    aceptar->setToolTip(QStringLiteral(" Aceptar modificaciones "));
    // Changes are already saved here, so cerrando_ lets done skip the closing question. The
    // Rejected passed on holds only when nothing was written; after a write done turns it into
    // Accepted.
    connect(aceptar, &QPushButton::clicked, this, [this] {
        if (Grabar()) {
            cerrando_ = true;
            done(Rejected);
        }
    });
    QPushButton* cancelar =
        addPictureButton(*this, QStringLiteral("BotCancelar"),
                         picturePath(IconosCatalogos::Carpeta(), QStringLiteral("botones/cancelar")),
                         QStringLiteral("Cancelar"), twipsRect(6840, 1200, 855, 375));
    cancelar->setToolTip(QStringLiteral(" Cancelar las modificaciones "));
    // cerrando_ stays unset on this path, so pending changes are asked about before the dialog
    // closes.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::close);
    addHelpPicture();

    // Both lists must be filled before MostrarFila runs, because IndiceDeCodigo looks the row's
    // codes up among their items.
    CargarEstados();
    CargarCategorias();
    if (!booAccesoEscritura_) {
        Bloquear();
        aceptar->setToolTip({});
        cancelar->setToolTip({});
    }
    // textEdited, activated and clicked come only from the user, so values set by code do not
    // count as changes. QPlainTextEdit has just textChanged, which setPlainText also emits;
    // activo_ and the reset at the end of MostrarFila cover that case.
    connect(txtHora, &QLineEdit::textEdited, this, &DetalleAnotacionPre::Modificado);
    // Text set by code does not emit textEdited, so the steps of the arrows are noted here. A step
    // that finds no readable time in the field does not count as a change.
    connect(udnHora, &Agenda::FlechasHora::paso, this, [this] {
        if (Agenda::LeerHora(txtHora->text())) {
            Modificado();
        }
    });
    connect(txtDescripcion, &QPlainTextEdit::textChanged, this, &DetalleAnotacionPre::Modificado);
    connect(txtNotas, &QPlainTextEdit::textChanged, this, &DetalleAnotacionPre::Modificado);
    connect(cmbEstado, &QComboBox::activated, this, &DetalleAnotacionPre::Modificado);
    connect(icmCategoria, &QComboBox::activated, this, &DetalleAnotacionPre::Modificado);
    connect(chkPrivada, &QCheckBox::clicked, this, &DetalleAnotacionPre::Modificado);
    connect(chkAlerta, &QCheckBox::clicked, this, &DetalleAnotacionPre::Modificado);
}

void DetalleAnotacionPre::CargarEstados() {
    db::Recordset rs;
    db::Status status =
        rs.open(session_.cnnConexion, QStringLiteral("SELECT EST1COD, ESTCDES FROM AGEEST ORDER BY EST1COD"));
    // status carries a failure of the opening as well as of any later move, so one check after the
    // loop covers both. The states read before a failure stay in the list.
    for (; status.ok() && !rs.eof(); status = rs.moveNext()) {
        cmbEstado->addItem(rs.value(1).toString(), rs.value(0).toInt());
    }
    // QComboBox selects the first item added to an empty list; without this reset a new annotation
    // would silently take the first state.
    cmbEstado->setCurrentIndex(-1);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral(
                "Error de base de datos. Se ha producido un error al construir la lista de estados."),
            status);
    }
}

// Works as CargarEstados does, with a picture per item taken from CATNICO. The query asks for no
// order, so the categories come as the database returns them.
void DetalleAnotacionPre::CargarCategorias() {
    db::Recordset rs;
    db::Status status =
        rs.open(session_.cnnConexion, QStringLiteral("SELECT CAT1COD, CATCDES, CATNICO FROM AGECAT"));
    for (; status.ok() && !rs.eof(); status = rs.moveNext()) {
        icmCategoria->addItem(ImagenesAgenda::CategoriaPequena(rs.value(2).toInt()), rs.value(1).toString(),
                              rs.value(0).toInt());
    }
    icmCategoria->setCurrentIndex(-1);
    if (!status.ok()) {
        Ficheros::MostrarErrorRegistro(
            this, rs, true,
            QStringLiteral(
                "Error de base de datos. Se ha producido un error al construir la lista de categorías."),
            status);
    }
}

// The text fields become read-only instead of disabled, so their text can still be selected and
// scrolled. Lists, check boxes and arrows have no such mode and are disabled.
void DetalleAnotacionPre::Bloquear() {
    for (QWidget* campo :
         std::initializer_list<QWidget*>{txtHora, txtDescripcion, txtNotas, cmbEstado, icmCategoria}) {
        paintLocked(*campo, true);
    }
    txtHora->setReadOnly(true);
    txtDescripcion->setReadOnly(true);
    txtNotas->setReadOnly(true);
    for (QWidget* control :
         std::initializer_list<QWidget*>{udnHora, chkPrivada, chkAlerta, cmbEstado, icmCategoria}) {
        control->setEnabled(false);
    }
}

void DetalleAnotacionPre::MostrarFila(const Predefinidas::Predefinida& fila) {
    // This copy has two uses in Grabar: its presence means an existing row is being edited, and
    // Modificar compares it with the stored row to detect changes made elsewhere.
    leida_ = fila;
    txtDescripcion->setPlainText(fila.descripcion);
    txtHora->setText(fila.hora ? Agenda::TextoHora(*fila.hora) : QString());
    txtNotas->setPlainText(fila.notas);
    cmbEstado->setCurrentIndex(IndiceDeCodigo(*cmbEstado, fila.estado));
    icmCategoria->setCurrentIndex(IndiceDeCodigo(*icmCategoria, fila.categoria));
    chkPrivada->setChecked(fila.privada);
    chkAlerta->setChecked(fila.alerta);
    // Must come last: setPlainText above emits textChanged, which would mark the row as modified
    // if the dialog is already shown.
    booModificado_ = false;
}

// Ignores the changes that arrive before showEvent sets activo_, such as those made while the
// controls are being filled.
void DetalleAnotacionPre::Modificado() {
    if (activo_) {
        booModificado_ = true;
    }
}

void DetalleAnotacionPre::showEvent(QShowEvent* evento) {
    WindowBase::showEvent(evento);
    activo_ = true;
    setDefaultPointer();
}

// The controls as a row; none, with the message shown, when the time field holds no time of day. An empty
// time field is no time at all, stored Null.
std::optional<Predefinidas::Predefinida> DetalleAnotacionPre::Datos() {
    Predefinidas::Predefinida fila;
    const QString hora = txtHora->text().trimmed();
    if (!hora.isEmpty()) {
        fila.hora = Agenda::LeerHora(hora);
        // Text that is not empty but cannot be read as a time stops the save, so a typing mistake
        // is not stored as "no hour".
        if (!fila.hora) {
            Ficheros::MostrarError(
                this, true, kErrorEscribir,
                ErrorInfo(db::errors::kInvalidArgument,
                          QStringLiteral("La hora \"%1\" no es una hora del día.").arg(hora), objectName()));
            return std::nullopt;
        }
    }
    // codigo is not set here; Grabar fills it in, from leida_ or from the new key.
    fila.descripcion = txtDescripcion->toPlainText();
    fila.notas = txtNotas->toPlainText();
    fila.estado = CodigoElegido(*cmbEstado);
    fila.categoria = CodigoElegido(*icmCategoria);
    fila.privada = chkPrivada->isChecked();
    fila.alerta = chkAlerta->isChecked();
    return fila;
}

// Answers whether the dialog may close. With nothing modified that is true without touching the
// database, and escrita_ stays empty. Any failure is shown here and answers false, with
// booModificado_ still set so the user can try again.
bool DetalleAnotacionPre::Grabar() {
    if (!booModificado_) {
        return true;
    }
    std::optional<Predefinidas::Predefinida> fila = Datos();
    if (!fila) {
        return false;
    }
    setBusyPointer();
    db::Status status;
    if (leida_) {
        fila->codigo = leida_->codigo;
        // Takes the row as it was read along with the new one, so that the write is refused if
        // another connection changed the row meanwhile.
        status = Predefinidas::Modificar(conexion_, *leida_, *fila);
    } else {
        // A key taken stays taken, even when the row is not kept.
        const Conexion::TakenKey clave =
            Conexion::ObtenerClaveTecnica(session_.cnnConexion, QStringLiteral("AGENOP"));
        if (!clave.ok()) {
            setDefaultPointer();
            // MostrarFalloContador gets the first chance to tell the failure; the general message
            // is shown only when it answers false.
            if (!Ficheros::MostrarFalloContador(this, clave.status())) {
                Ficheros::MostrarError(this, true, kErrorEscribir, clave.status());
            }
            return false;
        }
        fila->codigo = clave.value();
        status = Predefinidas::Crear(conexion_, session_.strUsuario, *fila);
    }
    setDefaultPointer();
    if (!status.ok()) {
        // The message function takes a recordset, but the write leaves none to pass on, so it gets
        // an empty one.
        db::Recordset sinRegistro;
        // A row changed by another connection is told as a locking error, keeping the description
        // and source that Modificar gave; other failures are passed on unchanged.
        const bool cambiado = status.number() == db::errors::kRowChanged;
        Ficheros::MostrarErrorRegistro(
            this, sinRegistro, !cambiado, kErrorModificar,
            cambiado ? ErrorInfo(db::errors::kLock, status.description(), status.source())
                     : ErrorInfo(status));
        return false;
    }
    // Set only after a successful write, since done answers Accepted on the strength of it.
    escrita_ = fila;
    booModificado_ = false;
    return true;
}

// Answers whether the dialog must stay open.
bool DetalleAnotacionPre::ComprobarModificaciones() {
    if (!booModificado_) {
        return false;
    }
    // Yes keeps the dialog open only if the save fails, No closes it and drops the changes, and
    // Cancel leaves the switch to answer true, which keeps it open.
    switch (Ficheros::Preguntar(
        this, QStringLiteral("Se han detectado modificaciones, ¿desea aceptar los cambios?"))) {
    case Answer::Yes:
        return !Grabar();
    case Answer::No:
        return false;
    case Answer::Cancel:
        break;
    }
    return true;
}

// The user's way out passes through here. For example, closing with changes pending arrives as
// Rejected; if the user answers Yes and the save succeeds, escrita_ is set by then and the result
// becomes Accepted. If closing is not allowed, it returns without ending the dialog.
void DetalleAnotacionPre::done(int result) {
    if (!cerrando_ && !closingAllowed(*this)) {
        return;
    }
    // Cleared so that a later closing of the same dialog asks again.
    cerrando_ = false;
    QDialog::done(escrita_ ? Accepted : result);
}

} // namespace dovra
