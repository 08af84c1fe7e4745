/*
 * Shows one stored message read-only in a window, with its recipients, reading dates and voice
 * note if it has one, and offers to answer or forward it. Abrir is the way in: it builds the
 * window, has Cargar fill it and shows it only when Cargar returns true. The constructor lays out
 * empty fields and connects the buttons. The handlers work on detalle_ and nota_, which stay
 * unfilled until Cargar has run, so nothing should be shown to the user before that call.
 */
#include <messaging/detalle_mensaje.h>

#include <messaging/imagenes_mensajeria.h>
#include <messaging/mensajeria.h>
#include <messaging/nota_voz.h>
#include <messaging/respuestas.h>

#include <db/connection.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/picture_button.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QAbstractItemView>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <vector>

namespace dovra::Mensajeria {
namespace {

// Both sizes are in twips, like every rectangle below. The right-hand buttons end at 8040 + 1335 =
// 9375 and the description at 3480 + 2760 = 6240, so widening or moving a control has to stay
// within these limits.
constexpr int kAncho = 9570;
constexpr int kAlto = 6660;
// This key must be one of those ImagenesMensajeria::Filas loads, because the rows name their
// picture by it.
const QString kIcono = QStringLiteral("ICONO");

// Places a locked field at lugar and its label directly above it, outside that rectangle. The
// caller has to leave 240 twips free over the field: one placed at 1080 has its label starting at
// 840. Both widgets are children of ventana, which deletes them.
QLineEdit* Caja(QWidget& ventana, const QString& nombre, const QString& etiqueta, const QRect& lugar) {
    auto* rotulo = new QLabel(etiqueta, &ventana);
    const int alto = twipsRect(0, 0, 0, 240).height();
    rotulo->setGeometry(lugar.left(), lugar.top() - alto, lugar.width(), alto);
    auto* caja = new QLineEdit(&ventana);
    caja->setObjectName(nombre);
    caja->setGeometry(lugar);
    caja->setReadOnly(true);
    paintLocked(*caja, true);
    return caja;
}

} // namespace

// Turns a stored moment into display form, so "2024-03-05 14:07:09" becomes "05/03/2024 14:07:09".
// Text that does not match the stored pattern exactly is returned untouched; an empty value
// therefore stays empty, and a recipient with no reading date gets a blank cell.
QString FechaHora(const QString& almacenada) {
    const QDateTime momento = QDateTime::fromString(almacenada, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return momento.isValid() ? QLocale().toString(momento, QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                             : almacenada;
}

DetalleMensaje::DetalleMensaje(Session& session, qint32 mensaje)
    : WindowBase({.name = QStringLiteral("DetalleMensaje"),
                  .caption = QStringLiteral("Mensaje"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("MEN_ENV"),
                  .deleteOnClose = true}),
      session_(session), mensaje_(mensaje), nota_(new NotaVoz(this)) {
    addTitleBand(QStringLiteral("Detalle del mensaje"), ImagenesMensajeria::Titulo("detalle"));
    addHelpPicture();
    txtEmisor =
        Caja(*this, QStringLiteral("txtEmisor"), QStringLiteral("De "), twipsRect(360, 1080, 4800, 315));
    txtFechaEnvio = Caja(*this, QStringLiteral("txtFechaEnvio"), QStringLiteral("Fecha de envío"),
                         twipsRect(5400, 1080, 2400, 315));
    auto* labPara = new QLabel(QStringLiteral("Para"), this);
    labPara->setGeometry(twipsRect(360, 1500, 1200, 240));
    // The recipients in the order the message's rows come, shown as a list until another view is chosen.
    lvwPara = new RegisterList(this,
                               {{QStringLiteral("Nombre de destinatario"), {}, 4000},
                                {QStringLiteral("Fecha de lectura"), {}, 2190}},
                               false, QStringLiteral("lvwPara"));
    lvwPara->setGeometry(twipsRect(360, 1740, 4800, 1335));
    lvwPara->setSortable(false);
    lvwPara->setView(RegisterList::View::List);
    lvwPara->model().setImages(ImagenesMensajeria::Filas());
    new RegisterCommands(*this, *lvwPara, {}); // a popup of "Ver" and "Alinear" only
    txtFechaLectura = Caja(*this, QStringLiteral("txtFechaLectura"), QStringLiteral("Fecha de lectura"),
                           twipsRect(5400, 1740, 2400, 315));
    labVoz = new QLabel(QStringLiteral(" Mensaje de voz"), this);
    labVoz->setObjectName(QStringLiteral("labVoz"));
    labVoz->setGeometry(twipsRect(5400, 2400, 1500, 240));
    picPlay =
        addPictureButton(*this, QStringLiteral("picPlay"), ImagenesMensajeria::Boton("reproducir"),
                         QStringLiteral(" Reproducir mensaje de voz "), twipsRect(5400, 2640, 435, 375));
    picStop = addPictureButton(*this, QStringLiteral("picStop"), ImagenesMensajeria::Boton("detener"),
                               QStringLiteral(" Detener reproducción o grabación "),
                               twipsRect(5850, 2640, 435, 375));
    auto* labDescripcion = new QLabel(QStringLiteral("Descripción"), this);
    labDescripcion->setGeometry(twipsRect(360, 3240, 1200, 240));
    txtDescripcion = new QPlainTextEdit(this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setGeometry(twipsRect(360, 3480, 7455, 2760));
    txtDescripcion->setReadOnly(true);
    botResponder =
        addPictureButton(*this, QStringLiteral("botResponder"), ImagenesMensajeria::Boton("responder"),
                         QStringLiteral(" Responder al emisor "), twipsRect(8040, 1080, 1335, 375));
    BotReenviar =
        addPictureButton(*this, QStringLiteral("BotReenviar"), ImagenesMensajeria::Boton("reenviar"),
                         QStringLiteral(" Reenviar mensaje "), twipsRect(8040, 1560, 1335, 375));
    BotCancelar = addPictureButton(*this, QStringLiteral("BotCancelar"), ImagenesMensajeria::Boton("cerrar"),
                                   QStringLiteral(" Cerrar la ventana "), twipsRect(8040, 2040, 1335, 375));
    // The voice controls start hidden and appear only once Cargar has put a playable note into
    // nota_.
    labVoz->hide();
    picPlay->hide();
    picStop->hide();

    connect(BotCancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(botResponder, &QPushButton::clicked, this, [this] {
        // The window can be open on a message that was not found. There is then no sender to
        // answer, so the click does nothing.
        if (detalle_.encontrado) {
            Responder(session_, this, detalle_.remitente, detalle_.nombreRemitente);
        }
    });
    connect(BotReenviar, &QPushButton::clicked, this,
            [this] { Reenviar(session_, this, session_.cnnConexion, mensaje_); });
    // Column 1 holds the reading date in the rows Cargar builds, so the order of the cells there
    // and this index must change together. Losing the current row clears the field. The connection
    // is made before Cargar loads the list and selects its first row.
    connect(lvwPara->activeView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& fila) {
                txtFechaLectura->setText(fila.isValid() ? lvwPara->text(fila.row(), 1) : QString());
            });
    connect(picPlay, &QPushButton::clicked, this, [this] {
        if (!nota_->Reproducir()) {
            Ficheros::MostrarError(
                this, false,
                QStringLiteral("Error de reproducción. No se ha encontrado ningún dispositivo de "
                               "audio para reproducir el mensaje de voz."));
        }
    });
    connect(picStop, &QPushButton::clicked, nota_, &NotaVoz::Detener);
}

// Returns the shown window, or null when the message could not be read. The window deletes itself
// on closing, so a caller must not rely on the pointer after the user may have closed it.
DetalleMensaje* DetalleMensaje::Abrir(Session& session, qint32 mensaje) {
    auto* ventana = new DetalleMensaje(session, mensaje);
    // A message that could not be read has been told; no empty window stays behind.
    if (!ventana->Cargar()) {
        // The window is never shown on this path, so closing cannot delete it; it has to be
        // released here.
        ventana->deleteLater();
        return nullptr;
    }
    ventana->show();
    return ventana;
}

// Returns false only when reading the message itself fails. A message that is not found still
// gives true and leaves the fields empty, and a voice note that cannot be read gives true after an
// error box.
bool DetalleMensaje::Cargar() {
    // The read mark first, in a transaction of its own; a mark that cannot be written is let go.
    {
        // The braces end the guard's life before the message is read. Keeping the mark ahead of
        // LeerMensaje lets the recipients loaded below already include the reading just recorded.
        db::TransactionGuard transaccion(session_.cnnConexion);
        if (MarcarMensajeLeido(session_.cnnConexion, mensaje_, session_.strUsuario).ok()) {
            static_cast<void>(transaccion.commit());
        }
    }
    const QString errorCarga =
        QStringLiteral("Error indefinido. Se ha producido un error al cargar el formulario.");
    // A failed read and a missing message are different results: the first comes in status, the
    // second in detalle_.encontrado, which has a meaning only once status is ok.
    const db::Status status = LeerMensaje(session_.cnnConexion, mensaje_, session_.strUsuario, detalle_);
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, errorCarga, status);
        return false;
    }
    if (!detalle_.encontrado) {
        return true;
    }
    txtEmisor->setText(detalle_.nombreRemitente);
    txtFechaEnvio->setText(FechaHora(detalle_.enviado));
    txtDescripcion->setPlainText(detalle_.texto);
    std::vector<ListRow> filas;
    for (const Persona& destinatario : detalle_.destinatarios) {
        // The cells follow the columns declared in the constructor, name first and reading date
        // second. The recipient's code goes in as the first member of the row, apart from the
        // visible cells.
        filas.push_back({destinatario.codigo, kIcono, {destinatario.nombre, FechaHora(destinatario.leido)}});
    }
    lvwPara->load(std::move(filas));
    // A message without recipients leaves the list empty, and there is no row 0 to select.
    if (lvwPara->count() > 0) {
        lvwPara->select(0);
    }
    QByteArray voz;
    const db::Status leida = LeerVoz(session_.cnnConexion, detalle_.voz, voz);
    // The controls need a voice number above zero, a successful read and bytes that nota_ accepts.
    // The tests run in that order, so nota_ is never handed the result of a failed read.
    if (detalle_.voz > 0 && leida.ok() && nota_->Cargar(voz)) {
        labVoz->show();
        picPlay->show();
        picStop->show();
    }
    // The message shows without its voice note; that it has one is told, as a failure of the loading.
    if (!leida.ok()) {
        Ficheros::MostrarError(this, true, errorCarga, leida);
    }
    return true;
}

} // namespace dovra::Mensajeria
