/*
 * Runs the window that writes a text or voice message to a list of recipients and sends it. Abrir
 * builds it, empty or already filled; the pickers and the list's menu then change recipients and
 * text, while modificado_, enviado_ and booMensajeVoz record what has happened. The send button
 * and the question asked on closing both go through EnviarMensaje, which validates, takes a
 * connection, ends a running recording and sends. A successful send sets the flags so that the
 * close that follows asks nothing.
 */
#include <messaging/nuevo_mensaje.h>

#include <messaging/grabadora_voz.h>
#include <messaging/imagenes_mensajeria.h>
#include <messaging/mensajes_predefinidos_sel.h>
#include <messaging/nota_voz.h>

#include <access/usuarios_sel_mul.h>
#include <foundation/closing_question.h>
#include <foundation/ficheros.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/pooled_connection.h>
#include <foundation/prompts.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyCombination>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace dovra::Mensajeria {
namespace {

// Window size in twips, 1440 to the inch: at 96 dpi, 15 twips make a pixel, so 9570 by 5865 is 638
// by 391 pixels.
constexpr int kAncho = 9570;
constexpr int kAlto = 5865;
// Image key that AnadirDestinatario gives to the recipient rows it appends.
const QString kIcono = QStringLiteral("ICONO");

// Runs an action on a left-button event of one kind over a widget: a label's click, a box's double click.
class AlPulsar final : public QObject {
public:
    // The filter is a child of the widget it watches, so Qt destroys both together and callers
    // need not keep the pointer.
    AlPulsar(QWidget* control, QEvent::Type tipo, std::function<void()> accion)
        : QObject(control), tipo_(tipo), accion_(std::move(accion)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The type is compared first, so the cast to QMouseEvent is reached only for tipo_; tipo
        // must therefore be a mouse event type.
        if (event->type() != tipo_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
            return false;
        }
        accion_();
        // Returning true consumes the event: a double click on the text opens the picker and does
        // not also select a word.
        return true;
    }

private:
    QEvent::Type tipo_;
    std::function<void()> accion_;
};

// The label belongs to the window through Qt's parent ownership.
QLabel* Etiqueta(QWidget& ventana, const QString& nombre, const QString& texto, const QRect& lugar) {
    auto* etiqueta = new QLabel(texto, &ventana);
    etiqueta->setObjectName(nombre);
    etiqueta->setGeometry(lugar);
    return etiqueta;
}

} // namespace

NuevoMensaje::NuevoMensaje(Session& session)
    : WindowBase({.name = QStringLiteral("NuevoMensaje"),
                  .caption = QStringLiteral("Mensaje"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("MEN_NUE"),
                  .deleteOnClose = true}),
      session_(session), nota_(new NotaVoz(this)) {
    // Registered here and asked from closeEvent through closingAllowed, so the cancel button and
    // the window's own close control get the same question.
    declareClosingQuestion(*this, [this] { return maySendOrDrop(); });
    addTitleBand(QStringLiteral("Enviar mensaje"), ImagenesMensajeria::Titulo("nuevo"));
    addHelpPicture();

    QLabel* labPara =
        Etiqueta(*this, QStringLiteral("labPara"), QStringLiteral("Para"), twipsRect(360, 600, 1200, 240));
    auto* imgPara = addPictureButton(*this, QStringLiteral("imgPara"), ImagenesMensajeria::Boton("listado"),
                                     QStringLiteral(" Ir a listado de selección de usuarios  "),
                                     twipsRect(7455, 540, 360, 300));
    lvwPara = new RegisterList(this, {{QStringLiteral("Nombre"), {}, 7080}}, true, QStringLiteral("lvwPara"));
    // The list ends above the predefined messages' picture instead of running under it.
    lvwPara->setGeometry(twipsRect(360, 840, 7455, 1245));
    lvwPara->model().setImages(ImagenesMensajeria::Filas());

    QLabel* labDescripcion = Etiqueta(*this, QStringLiteral("labDescripcion"), QStringLiteral("Descripción"),
                                      twipsRect(360, 2160, 1200, 240));
    auto* imgPredefinido =
        addPictureButton(*this, QStringLiteral("imgPredefinido"), ImagenesMensajeria::Boton("predefinido"),
                         QStringLiteral(" Ir a listado de selección de mensajes predefinidos "),
                         twipsRect(7455, 2100, 360, 300));
    txtDescripcion = new QPlainTextEdit(this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setGeometry(twipsRect(360, 2400, 7455, 3255));

    botEnviar = addPictureButton(*this, QStringLiteral("botEnviar"), ImagenesMensajeria::Boton("enviar"),
                                 QStringLiteral(" Enviar mensaje "), twipsRect(8040, 840, 1335, 375));
    botPredefinido = addPictureButton(
        *this, QStringLiteral("botPredefinido"), ImagenesMensajeria::Boton("predefinido"),
        QStringLiteral(" Listado de mensajes predefinidos "), twipsRect(8040, 1320, 1335, 375));
    botCancelar =
        addPictureButton(*this, QStringLiteral("botCancelar"), ImagenesMensajeria::Boton("cancelar"),
                         QStringLiteral(" Salir sin enviar mensaje "), twipsRect(8040, 1800, 1335, 375));
    // The recorder works on the same note that EnviarMensaje reads, so no recording has to be
    // handed over between them.
    fmeGrabadora = new GrabadoraVoz(this, *nota_);
    // Only the corner of the rectangle is used, hence its zero size; the recorder keeps its own
    // dimensions.
    fmeGrabadora->move(twipsRect(8040, 2400, 0, 0).topLeft());

    // Fills in the arguments that the two commands with their own action have in common.
    const auto orden = [](const char* nombre, const char* texto, std::function<void()> accion) {
        return ListCommand::command({}, nombre, texto, "", "", nullptr, false, std::move(accion));
    };
    ListBehaviour comportamiento;
    comportamiento.commands = {
        orden("mnuListado", "Listado de selección ...", [this] { SeleccionarDestinatarios(); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        orden("mnuQuitar", "Quitar elemento", [this] { QuitarElemento(); }),
        ListCommand::separator(QStringLiteral("mnuSep2")),
        ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                               QStringLiteral("Seleccionar todo\tCtrl+E")),
        ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                               QStringLiteral("Invertir selección")),
        ListCommand::separator(QStringLiteral("mnuSep3")),
    };
    // Keys are bound to commands by name, so renaming a command above means renaming it here and
    // in popupDefault.
    comportamiento.keys = {{QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuQuitar")},
                           {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo")}};
    comportamiento.popupDefault = QStringLiteral("mnuListado");
    mnuEdicion = (new RegisterCommands(*this, *lvwPara, std::move(comportamiento)))->popup();

    // From here on the signals are connected, after the widgets they use have been created.
    connect(imgPara, &QPushButton::clicked, this, &NuevoMensaje::SeleccionarDestinatarios);
    new AlPulsar(labPara, QEvent::MouseButtonDblClick, [this] { SeleccionarDestinatarios(); });
    // A double click anywhere on the list, over a recipient or not, opens the picker too.
    for (QAbstractItemView* vista : lvwPara->findChildren<QAbstractItemView*>()) {
        // Mouse events of an item view arrive at its viewport, so a filter on the view itself
        // would miss the double clicks.
        new AlPulsar(vista->viewport(), QEvent::MouseButtonDblClick, [this] { SeleccionarDestinatarios(); });
    }
    // QLabel has no clicked signal; the release of the left button stands in for it.
    new AlPulsar(labDescripcion, QEvent::MouseButtonRelease, [this] { SeleccionarPredefinido(); });
    new AlPulsar(txtDescripcion->viewport(), QEvent::MouseButtonDblClick,
                 [this] { SeleccionarPredefinido(); });
    connect(imgPredefinido, &QPushButton::clicked, this, &NuevoMensaje::SeleccionarPredefinido);
    // Unlike the small picture button above, this one leaves the focus in the text, ready for
    // editing what was picked.
    connect(botPredefinido, &QPushButton::clicked, this, [this] {
        SeleccionarPredefinido();
        txtDescripcion->setFocus();
    });
    // The window stays open unless the send returned 0, so the user can correct the message and
    // try again.
    connect(botEnviar, &QPushButton::clicked, this, [this] {
        if (EnviarMensaje() == 0) {
            close();
        }
    });
    connect(botCancelar, &QPushButton::clicked, this, &QWidget::close);
    // textChanged also fires for setPlainText. The flag keeps the text that Abrir fills in from
    // counting as the user's change, while a predefined text picked later does count.
    connect(txtDescripcion, &QPlainTextEdit::textChanged, this, [this] {
        if (booModoInteractivo) {
            modificado_ = true;
        }
    });
    // Starting a recording is enough to make the message a voice message, which ValidarMensaje
    // then accepts without text.
    connect(fmeGrabadora, &GrabadoraVoz::grabacionIniciada, this, [this] {
        modificado_ = true;
        booMensajeVoz = true;
    });
}

NuevoMensaje::~NuevoMensaje() = default;

// The window deletes itself on close, so the returned pointer is valid only until then.
NuevoMensaje* NuevoMensaje::Abrir(Session& session) {
    auto* ventana = new NuevoMensaje(session);
    ventana->show();
    return ventana;
}

// Opens the window already filled, as for a reply or a forward. Closing it untouched asks nothing,
// because the filling runs with booModoInteractivo off and leaves modificado_ false.
NuevoMensaje* NuevoMensaje::Abrir(Session& session, const QList<Persona>& para, const QString& texto,
                                  const QByteArray& voz) {
    auto* ventana = new NuevoMensaje(session);
    ventana->booModoInteractivo = false;
    for (const Persona& persona : para) {
        ventana->AnadirDestinatario(persona);
    }
    ventana->txtDescripcion->setPlainText(texto);
    // The voice counts only if there are bytes and the note could load them; otherwise the message
    // still needs a text to be sent.
    if (!voz.isEmpty() && ventana->nota_->Cargar(voz)) {
        ventana->booMensajeVoz = true;
    }
    ventana->booModoInteractivo = true;
    ventana->show();
    return ventana;
}

// A person whose code is already in the list is skipped, so a recipient never appears twice.
void NuevoMensaje::AnadirDestinatario(const Persona& persona) {
    if (lvwPara->position(persona.codigo) < 0) {
        lvwPara->model().append({persona.codigo, kIcono, {persona.nombre}});
    }
}

QStringList NuevoMensaje::destinatarios() const {
    QStringList codigos;
    for (int i = 0; i < lvwPara->count(); ++i) {
        codigos << lvwPara->code(i);
    }
    return codigos;
}

// Opens the picker with the current recipients marked and rebuilds the list from its answer. The
// picker's keys are the user code behind a C: ANA is marked as CANA, and mid(1) turns CANA back
// into ANA.
void NuevoMensaje::SeleccionarDestinatarios() {
    UsuariosSelMul picker(session_, this);
    for (const QString& codigo : destinatarios()) {
        picker.MarcarDestinatario(QStringLiteral("C") + codigo);
    }
    showModal(picker);
    const auto elegidos = picker.destinatarios();
    // No value means the picker gave no choice, and list and flag stay as they were. An empty
    // choice is different: it goes on and leaves the list empty.
    if (!elegidos) {
        return;
    }
    modificado_ = true;
    lvwPara->load({});
    for (const Destinatario& elegido : *elegidos) {
        AnadirDestinatario({elegido.clave.mid(1), elegido.nombre, {}});
    }
}

// The chosen text replaces whatever was written; with no choice or an empty one the text stays.
void NuevoMensaje::SeleccionarPredefinido() {
    MensajesPredefinidosSel picker(session_, this);
    showModal(picker);
    if (const auto texto = picker.texto(); texto && !texto->isEmpty()) {
        txtDescripcion->setPlainText(*texto);
    }
}

// The selected recipients go; the row now standing where the last of them stood is selected.
void NuevoMensaje::QuitarElemento() {
    int ultimo = -1;
    for (const QString& codigo : lvwPara->selectedCodes()) {
        // The position is taken just before the removal, so it already allows for the rows removed
        // earlier. With rows 0 to 4 and 1 and 3 selected, taken in that order, row 3 has moved up
        // to 2 when it goes; ultimo is 2, where the old row 4 now stands.
        ultimo = lvwPara->position(codigo);
        lvwPara->removeRow(codigo);
    }
    if (ultimo >= 0 && lvwPara->count() > 0) {
        // The limit matters when the last row was removed: ultimo then points past the end and the
        // new last row is selected.
        lvwPara->select(std::min(ultimo, lvwPara->count() - 1));
    }
}

// Returns -1 when there is neither text nor voice, -2 when there are no recipients and 0 when the
// message can be sent. The content is checked first, so an empty window reports -1.
int NuevoMensaje::ValidarMensaje() const {
    if (txtDescripcion->toPlainText().isEmpty() && !booMensajeVoz) {
        return -1;
    }
    return lvwPara->count() == 0 ? -2 : 0;
}

// Returns 0 once the message is sent and -1 otherwise; callers close the window only on 0.
int NuevoMensaje::EnviarMensaje() {
    setBusyPointer();
    // The destructor restores the pointer on every way out, so the returns below need not do it.
    struct Normal {
        ~Normal() { setDefaultPointer(); }
    } normal;
    switch (ValidarMensaje()) {
    case -1:
        Ficheros::MostrarError(
            this, false,
            QStringLiteral("Error de formato. El campo descripción no tiene valor. Por favor, "
                           "introduzca la descripción del mensaje, o bien, grabe el mensaje de voz."));
        return -1;
    case -2:
        Ficheros::MostrarError(
            this, false,
            QStringLiteral("Error de formato. No ha seleccionado ningún destinatario del mensaje. "
                           "Por favor, seleccione el destinatario."));
        return -1;
    default:
        break;
    }
    // The connection is taken at the first send and kept for further attempts. It is stored only
    // when really taken, so a failed attempt leaves conexion_ empty and the next one tries again.
    if (!conexion_) {
        auto conexion = std::make_unique<Conexion::PooledConnection>(session_.pool);
        if (!conexion->taken()) {
            return -1;
        }
        conexion_ = std::move(conexion);
    }
    // A recording still running is ended before Bytes is read for the message below.
    if (nota_->grabando()) {
        nota_->Detener();
    }
    const EnvioMensaje envio{txtDescripcion->toPlainText(), destinatarios(),
                             booMensajeVoz ? nota_->Bytes() : QByteArray()};
    const ResultadoCon<qint32> enviado = Mensajeria::EnviarMensaje(session_, conexion_->connection(), envio);
    if (enviado.ok()) {
        // Both flags are set before returning, since the close that follows consults them in
        // maySendOrDrop.
        modificado_ = false;
        enviado_ = true;
        return 0;
    }
    const Resultado& fallo = enviado.resultado();
    // A rejection carries its own message and is shown without a status; other failures show the
    // status too, with FalloEnvio as the text to fall back on.
    if (fallo.rechazado()) {
        Ficheros::MostrarError(this, false, fallo.mensaje);
        return -1;
    }
    Ficheros::MostrarError(this, true, fallo.mensajeO(FalloEnvio()), fallo.status);
    return -1;
}

// Nothing is asked when nothing changed or the message has gone. Otherwise the question receives
// the send as its action, and the action reports whether it succeeded.
bool NuevoMensaje::maySendOrDrop() {
    return !modificado_ || enviado_ ||
           askKeepOrDrop(*this,
                         QStringLiteral("El mensaje todavía no ha sido enviado. ¿desea envia el mensaje?"),
                         [this] { return EnviarMensaje() == 0; });
}

void NuevoMensaje::closeEvent(QCloseEvent* event) {
    // A refused close returns before Detener, so refusing does not by itself stop the note.
    if (!closingAllowed(*this)) {
        event->ignore();
        return;
    }
    nota_->Detener();
    event->accept();
}

} // namespace dovra::Mensajeria
