#include <messaging/nuevo_mensaje.h>

#include <messaging/grabadora_voz.h>
#include <messaging/imagenes_mensajeria.h>
#include <messaging/mensajes_predefinidos_sel.h>
#include <messaging/nota_voz.h>

#include <access/usuarios_sel_mul.h>
#include <foundation/ficheros.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/pooled_connection.h>
#include <foundation/prompts.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace dovra::Mensajeria {
namespace {

constexpr int kAncho = 9570;
constexpr int kAlto = 5865;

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
    addTitleBand(QStringLiteral("Enviar mensaje"), ImagenesMensajeria::Titulo("nuevo"));
    addHelpPicture();

    Etiqueta(*this, QStringLiteral("labPara"), QStringLiteral("Para"), twipsRect(360, 600, 1200, 240));
    auto* imgPara = addPictureButton(*this, QStringLiteral("imgPara"), ImagenesMensajeria::Boton("listado"),
                                     QStringLiteral(" Ir a listado de selección de usuarios  "),
                                     twipsRect(7455, 540, 360, 300));
    lvwPara = new QTreeWidget(this);
    lvwPara->setObjectName(QStringLiteral("lvwPara"));
    lvwPara->setGeometry(twipsRect(360, 840, 7455, 1335));
    lvwPara->setHeaderLabels({QStringLiteral("Nombre")});
    lvwPara->setRootIsDecorated(false);
    lvwPara->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwPara->setSortingEnabled(true);
    lvwPara->sortByColumn(-1, Qt::AscendingOrder);
    lvwPara->setContextMenuPolicy(Qt::CustomContextMenu);
    lvwPara->installEventFilter(this);

    Etiqueta(*this, QStringLiteral("labDescripcion"), QStringLiteral("Descripción"),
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
    fmeGrabadora = new GrabadoraVoz(this, *nota_);
    fmeGrabadora->move(twipsRect(8040, 2400, 0, 0).topLeft());

    mnuEdicion = new QMenu(QStringLiteral("Edición"), this);
    mnuEdicion->setObjectName(QStringLiteral("mnuEdicion"));
    const auto item = [this](const char* nombre, const QString& texto, auto&& accion) {
        QAction* nueva = mnuEdicion->addAction(texto);
        nueva->setObjectName(QString::fromLatin1(nombre));
        connect(nueva, &QAction::triggered, this, accion);
        return nueva;
    };
    mnuEdicion->setDefaultAction(item("mnuListado", QStringLiteral("Listado de selección ..."),
                                      [this] { SeleccionarDestinatarios(); }));
    mnuEdicion->addSeparator();
    item("mnuQuitar", QStringLiteral("Quitar elemento"), [this] { QuitarElemento(); });
    mnuEdicion->addSeparator();
    item("mnuTodo", QStringLiteral("Seleccionar todo\tCtrl+E"), [this] { lvwPara->selectAll(); });
    item("mnuInvertir", QStringLiteral("Invertir selección"), [this] {
        for (int i = 0; i < lvwPara->topLevelItemCount(); ++i) {
            lvwPara->topLevelItem(i)->setSelected(!lvwPara->topLevelItem(i)->isSelected());
        }
    });

    connect(lvwPara, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
        // The row under the pointer becomes the selection unless it is selected already.
        if (QTreeWidgetItem* fila = lvwPara->itemAt(punto); fila && !fila->isSelected()) {
            lvwPara->clearSelection();
            fila->setSelected(true);
        }
        mnuEdicion->popup(lvwPara->viewport()->mapToGlobal(punto));
    });
    connect(lvwPara, &QTreeWidget::itemDoubleClicked, this, &NuevoMensaje::SeleccionarDestinatarios);
    connect(imgPara, &QPushButton::clicked, this, &NuevoMensaje::SeleccionarDestinatarios);
    connect(imgPredefinido, &QPushButton::clicked, this, &NuevoMensaje::SeleccionarPredefinido);
    connect(botPredefinido, &QPushButton::clicked, this, [this] {
        SeleccionarPredefinido();
        txtDescripcion->setFocus();
    });
    connect(botEnviar, &QPushButton::clicked, this, [this] {
        if (EnviarMensaje() == 0) {
            close();
        }
    });
    connect(botCancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(txtDescripcion, &QPlainTextEdit::textChanged, this, [this] {
        if (booModoInteractivo) {
            modificado_ = true;
        }
    });
    connect(fmeGrabadora, &GrabadoraVoz::grabacionIniciada, this, [this] {
        modificado_ = true;
        booMensajeVoz = true;
    });
}

NuevoMensaje::~NuevoMensaje() = default;

NuevoMensaje* NuevoMensaje::Abrir(Session& session) {
    auto* ventana = new NuevoMensaje(session);
    ventana->show();
    return ventana;
}

NuevoMensaje* NuevoMensaje::Abrir(Session& session, const QList<Persona>& para, const QString& texto,
                                  const QByteArray& voz) {
    auto* ventana = new NuevoMensaje(session);
    ventana->booModoInteractivo = false;
    for (const Persona& persona : para) {
        ventana->AnadirDestinatario(persona);
    }
    ventana->txtDescripcion->setPlainText(texto);
    if (!voz.isEmpty() && ventana->nota_->Cargar(voz)) {
        ventana->booMensajeVoz = true;
    }
    ventana->booModoInteractivo = true;
    ventana->show();
    return ventana;
}

void NuevoMensaje::AnadirDestinatario(const Persona& persona) {
    const QString clave = QStringLiteral("C") + persona.codigo;
    for (int i = 0; i < lvwPara->topLevelItemCount(); ++i) {
        if (lvwPara->topLevelItem(i)->data(0, Qt::UserRole).toString() == clave) {
            return;
        }
    }
    auto* fila = new QTreeWidgetItem(lvwPara, {persona.nombre});
    fila->setData(0, Qt::UserRole, clave);
    fila->setIcon(0, ImagenesMensajeria::Fila(QStringLiteral("ICONO")));
}

QStringList NuevoMensaje::destinatarios() const {
    QStringList codigos;
    for (int i = 0; i < lvwPara->topLevelItemCount(); ++i) {
        codigos << lvwPara->topLevelItem(i)->data(0, Qt::UserRole).toString().mid(1);
    }
    return codigos;
}

void NuevoMensaje::SeleccionarDestinatarios() {
    UsuariosSelMul picker(session_, this);
    for (int i = 0; i < lvwPara->topLevelItemCount(); ++i) {
        picker.MarcarDestinatario(lvwPara->topLevelItem(i)->data(0, Qt::UserRole).toString());
    }
    showModal(picker);
    const auto elegidos = picker.destinatarios();
    if (!elegidos) {
        return;
    }
    modificado_ = true;
    lvwPara->clear();
    for (const Destinatario& elegido : *elegidos) {
        AnadirDestinatario({elegido.clave.mid(1), elegido.nombre, {}});
    }
}

void NuevoMensaje::SeleccionarPredefinido() {
    MensajesPredefinidosSel picker(session_, this);
    showModal(picker);
    if (const auto texto = picker.texto(); texto && !texto->isEmpty()) {
        txtDescripcion->setPlainText(*texto);
    }
}

void NuevoMensaje::QuitarElemento() {
    int ultimo = -1;
    for (int i = lvwPara->topLevelItemCount() - 1; i >= 0; --i) {
        if (lvwPara->topLevelItem(i)->isSelected()) {
            delete lvwPara->takeTopLevelItem(i);
            ultimo = ultimo < 0 ? i : ultimo - 1;
        }
    }
    if (ultimo >= 0 && lvwPara->topLevelItemCount() > 0) {
        QTreeWidgetItem* siguiente =
            lvwPara->topLevelItem(std::min(ultimo, lvwPara->topLevelItemCount() - 1));
        lvwPara->setCurrentItem(siguiente);
        siguiente->setSelected(true);
    }
}

int NuevoMensaje::ValidarMensaje() const {
    if (txtDescripcion->toPlainText().isEmpty() && !booMensajeVoz) {
        return -1;
    }
    return lvwPara->topLevelItemCount() == 0 ? -2 : 0;
}

int NuevoMensaje::EnviarMensaje() {
    setBusyPointer();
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
    if (!conexion_) {
        auto conexion = std::make_unique<Conexion::PooledConnection>(session_.pool);
        if (!conexion->taken()) {
            return -1;
        }
        conexion_ = std::move(conexion);
    }
    if (nota_->grabando()) {
        nota_->Detener();
    }
    db::Status status;
    const EnvioMensaje envio{txtDescripcion->toPlainText(), destinatarios(),
                             booMensajeVoz ? nota_->Bytes() : QByteArray()};
    switch (Mensajeria::EnviarMensaje(session_, conexion_->connection(), envio, status)) {
    case ResultadoEnvio::Enviado:
        modificado_ = false;
        enviado_ = true;
        return 0;
    case ResultadoEnvio::SinPermiso:
        Ficheros::MostrarError(
            this, false,
            QStringLiteral("Acceso denegado. No tiene permiso para enviar mensajes. Consulte "
                           "con el administrador del sistema."));
        return -1;
    case ResultadoEnvio::SinClave:
        return -1;
    case ResultadoEnvio::Fallo:
        break;
    }
    Ficheros::MostrarError(this, true,
                           db::isLock(status)
                               ? QStringLiteral("Error de bloqueo. El registro que se intenta modificar "
                                                "está siendo modificado por otro usuario. Inténtelo "
                                                "más tarde.")
                               : QStringLiteral("Error de base de datos. Se ha producido un error al "
                                                "intentar enviar el mensaje."),
                           status);
    return -1;
}

void NuevoMensaje::closeEvent(QCloseEvent* event) {
    if (modificado_ && !enviado_) {
        switch (Ficheros::Preguntar(
            this, QStringLiteral("El mensaje todavía no ha sido enviado. ¿desea envia el mensaje?"))) {
        case Answer::Yes:
            if (EnviarMensaje() != 0) {
                event->ignore();
                return;
            }
            break;
        case Answer::No:
            break;
        case Answer::Cancel:
            event->ignore();
            return;
        }
    }
    nota_->Detener();
    event->accept();
}

bool NuevoMensaje::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvwPara && event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Delete) {
            QuitarElemento();
            return true;
        }
        if (tecla->key() == Qt::Key_E && tecla->modifiers() == Qt::ControlModifier) {
            lvwPara->selectAll();
            return true;
        }
    }
    return WindowBase::eventFilter(watched, event);
}

} // namespace dovra::Mensajeria
