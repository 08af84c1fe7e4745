/*
 * Builds the mailbox window: a folder tree, the message list with its text below, the contacts,
 * the icon legends and a row of buttons. Mostrar takes a pooled connection, creates the window and
 * then fills it in a fixed order: contacts, folders, the selected folder, its messages. Tree items
 * carry a key in Qt::UserRole, and that key, read back by carpetaSeleccionada, decides what
 * CargarMensajes lists and which folder commands apply. Buttons, keys and menus lead to the same
 * methods, so a change to one of those reaches every way in.
 */
#include <messaging/mensajes.h>

#include <messaging/imagenes_mensajeria.h>
#include <messaging/nuevo_mensaje.h>

#include <foundation/ficheros.h>
#include <foundation/picture_button.h>
#include <foundation/pooled_connection.h>
#include <foundation/program.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <array>

namespace dovra::Mensajeria {
namespace {

// Measures in twips. The legends end at 6720 + 960 = 7680, which leaves 120 before the buttons at
// 7800; a change to one of these has to keep that order within the height of 8760.
constexpr int kAncho = 12120;
constexpr int kAlto = 8760;
constexpr int kArribaLeyendas = 6720;
constexpr int kAltoLeyenda = 960;
constexpr int kArribaBotones = 7800;

// The node is created under padre, which owns it. clave goes in Qt::UserRole, where
// carpetaSeleccionada and SeleccionarCarpeta look for it; the visible text plays no part in
// telling folders apart.
QTreeWidgetItem* Nodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto,
                      const QString& imagen) {
    auto* nodo = new QTreeWidgetItem(padre, {texto});
    nodo->setData(0, Qt::UserRole, clave);
    nodo->setIcon(0, ImagenesMensajeria::Fila(imagen));
    return nodo;
}

} // namespace

Mensajes::Mensajes(Session& session, std::unique_ptr<Conexion::PooledConnection> conexion)
    : WindowBase({.name = QStringLiteral("Mensajes"),
                  .caption = QStringLiteral("Mensajes"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("MEN_ENV")}),
      session_(session), conexion_(std::move(conexion)) {
    // The controls come first: CrearMenus connects its menus to lvwMensajes and lvwUsuarios, which
    // Construir creates.
    Construir();
    CrearMenus();
}

Mensajes::~Mensajes() {
    // A folder name still being edited ends as the tree goes, after this window's own part has gone: it is
    // given to nobody.
    disconnect(tvwCarpetas, &QTreeWidget::itemChanged, this, &Mensajes::RenombrarCarpeta);
}

// The function handed to showSingle builds and fills the window. It gives null when the pool lends
// no connection, before any window is created; otherwise the window owns the connection for as
// long as it lives.
Mensajes* Mensajes::Mostrar(Session& session, const QString& carpeta) {
    return showSingle<Mensajes>([&session, &carpeta]() -> Mensajes* {
        auto conexion = std::make_unique<Conexion::PooledConnection>(session.pool);
        if (!conexion->taken()) {
            return nullptr;
        }
        auto* buzon = new Mensajes(session, std::move(conexion));
        // The order matters: SeleccionarCarpeta searches the nodes that CargarCarpetas made, and
        // CargarMensajes lists whatever folder is selected by then. Selecting a folder from code
        // loads nothing by itself.
        buzon->CargarContactos();
        buzon->CargarCarpetas();
        buzon->SeleccionarCarpeta(carpeta);
        buzon->filtro = {};
        buzon->CargarMensajes();
        return buzon;
    });
}

// Creates the controls and connects them. The menus do not exist yet at this point, so nothing
// here may load messages: CargarMensajes and HabilitarComandos look up actions in mnuMensajes.
void Mensajes::Construir() {
    addTitleBand(QStringLiteral("Mensajes"), ImagenesMensajeria::Titulo("buzon"));
    addHelpPicture();
    tvwCarpetas = new QTreeWidget(this);
    tvwCarpetas->setObjectName(QStringLiteral("tvwCarpetas"));
    tvwCarpetas->setGeometry(twipsRect(120, 1080, 2640, 5520));
    tvwCarpetas->setHeaderHidden(true);
    // Each folder reads whole: the column is as wide as the longest shown, and the tree scrolls sideways.
    tvwCarpetas->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Qt stretches the last section by default, and that overrides its resize mode. This tree has
    // a single column, so without this line it would not follow its contents.
    tvwCarpetas->header()->setStretchLastSection(false);
    tvwCarpetas->setContextMenuPolicy(Qt::CustomContextMenu);
    // A name is edited only through the menu's editItem call, which first keeps the old name in
    // nombreEditado_. An edit begun by a double click or a key would skip that step.
    tvwCarpetas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets eventFilter see the Delete key pressed on a folder.
    tvwCarpetas->installEventFilter(this);

    // The column order is shared with mensajes_lista.cpp: CargarMensajes fills the cells in this
    // order and hides column 1 (De) or 2 (Para), and MostrarTextoMensaje reads the whole text from
    // cell 4 (Descripción). Moving a column means changing those places too.
    lvwMensajes =
        new RegisterList(this,
                         {{QString(), QStringLiteral("TIPO"), 300},
                          {QStringLiteral("De"), QStringLiteral("DE"), 1440},
                          {QStringLiteral("Para"), QStringLiteral("PARA"), 1440},
                          {QStringLiteral("Enviado"), QStringLiteral("MENDENV"), 1900, ColumnKind::DateTime},
                          {QStringLiteral("Descripción"), QStringLiteral("MENCDES"), 9000}},
                         true, QStringLiteral("lvwMensajes"));
    lvwMensajes->setGeometry(twipsRect(2880, 1080, 6600, 3600));
    lvwMensajes->model().setImages(ImagenesMensajeria::Filas());
    txtMensaje = new QPlainTextEdit(this);
    txtMensaje->setObjectName(QStringLiteral("txtMensaje"));
    txtMensaje->setGeometry(twipsRect(2880, 4800, 6600, 1800));
    txtMensaje->setReadOnly(true);

    lvwUsuarios = new QTreeWidget(this);
    lvwUsuarios->setObjectName(QStringLiteral("lvwUsuarios"));
    lvwUsuarios->setGeometry(twipsRect(9600, 1080, 2400, 5520));
    lvwUsuarios->setHeaderLabels({QStringLiteral("Contactos")});
    lvwUsuarios->setRootIsDecorated(false);
    // Several contacts can be chosen at once, which Ctrl+E and the menu's select all and invert
    // selection depend on.
    lvwUsuarios->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwUsuarios->setContextMenuPolicy(Qt::CustomContextMenu);
    lvwUsuarios->installEventFilter(this);
    ConstruirLeyendas();

    // Places a button by its position in the row: each step is 1440 twips and a button is 1335
    // wide, so 105 stay free between two. Position 7 starts at 120 + 7 * 1440 = 10200 and ends at
    // 11535, inside the width of 12120.
    const auto boton = [this](const char* nombre, const char* imagen, const char* consejo, int orden) {
        return addPictureButton(*this, QString::fromLatin1(nombre), ImagenesMensajeria::Boton(imagen),
                                QString::fromUtf8(consejo),
                                twipsRect(120 + orden * 1440, kArribaBotones, 1335, 375));
    };
    botNuevo = boton("botNuevo", "nuevo", " Nuevo elemento ", 0);
    botResponder = boton("botResponder", "responder", " Responder al emisor ", 1);
    BotReenviar = boton("BotReenviar", "reenviar", " Reenviar mensaje ", 2);
    botDetalle = boton("botDetalle", "detalle", " Ver detalle del mensaje ", 3);
    // Icon and tip are those of moving; CargarMensajes changes them to restoring while the deleted
    // folder is shown.
    botMover = boton("botMover", "mover", " Mover mensajes seleccionados ", 4);
    BotBorrar = boton("BotBorrar", "borrar", " Borrar mensajes seleccionados ", 5);
    BotBuscar = boton("BotBuscar", "buscar", " Buscar mensajes con el filtro introducido ", 6);
    BotSalir = boton("BotSalir", "cerrar", " Cerrar la ventana ", 7);

    // A message counts as read after staying current for five seconds. The timer fires once:
    // MostrarTextoMensaje starts it for an unread message, and MarcarLeido starts it again when
    // another write held the database.
    Timer1.setInterval(5000);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &Mensajes::MarcarLeido);
    connect(botNuevo, &QPushButton::clicked, this, [this] { NuevoMensaje::Abrir(session_); });
    connect(botResponder, &QPushButton::clicked, this, &Mensajes::Responder);
    connect(BotReenviar, &QPushButton::clicked, this, &Mensajes::Reenviar);
    connect(botDetalle, &QPushButton::clicked, this, &Mensajes::Detalle);
    connect(botMover, &QPushButton::clicked, this, &Mensajes::MoverORestaurar);
    connect(BotBorrar, &QPushButton::clicked, this, &Mensajes::Borrar);
    connect(BotBuscar, &QPushButton::clicked, this, &Mensajes::Buscar);
    connect(BotSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(lvwMensajes, &RegisterList::rowOpened, this, &Mensajes::Detalle);
    // Follows the current row however it changes, by mouse, keyboard or code, so the text and the
    // reading timer go with it. It is tied to the selection model the active view has now; a view
    // given another model later would need connecting again.
    connect(lvwMensajes->activeView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Mensajes::MostrarTextoMensaje);
    lvwMensajes->setKeyHandler([this](QKeyCombination tecla) {
        switch (tecla.key()) {
        case Qt::Key_Delete:
            Borrar();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            Detalle();
            return true;
        case Qt::Key_E:
            // The modifiers must be exactly Ctrl: a plain E or Ctrl+Shift+E is answered with
            // false, as a key not handled here.
            if (tecla.keyboardModifiers() == Qt::ControlModifier) {
                lvwMensajes->selectAll();
                return true;
            }
            return false;
        default:
            return false;
        }
    });
    // itemClicked comes from the user's click and not from setCurrentItem, so code that selects a
    // folder must call CargarMensajes itself. Clicking the folder already shown reads it again.
    connect(tvwCarpetas, &QTreeWidget::itemClicked, this, [this] { CargarMensajes(); });
    connect(tvwCarpetas, &QWidget::customContextMenuRequested, this, &Mensajes::AbrirMenuCarpetas);
    // itemChanged is emitted for any change to an item's data, its icon or key included, not just
    // for an edited name. Code that fills the tree must therefore block the signals, as
    // CargarCarpetas does.
    connect(tvwCarpetas, &QTreeWidget::itemChanged, this, &Mensajes::RenombrarCarpeta);
    connect(lvwUsuarios, &QTreeWidget::itemDoubleClicked, this, &Mensajes::EnviarAContactos);
}

// Three frames side by side, each with two icons and their meaning. The icons come from the same
// ImagenesMensajeria::Fila that serves the folders and contacts.
void Mensajes::ConstruirLeyendas() {
    // imagen is both the icon's key and the end of the object names: "TE" gives the labels imgTE
    // and labTE.
    struct Entrada {
        const char* imagen;
        const char* texto;
    };
    struct Leyenda {
        const char* nombre;
        const char* titulo;
        std::array<Entrada, 2> entradas;
    };
    const std::array<Leyenda, 3> leyendas{{
        {"fraTipoMensaje", "Tipo de mensaje", {{{"TE", "Mensaje de texto"}, {"VO", "Mensaje de voz"}}}},
        {"fraGrupos", "Grupos y departamentos", {{{"DEPTO", "Departamento"}, {"GRUPO", "Grupo"}}}},
        {"fraEstadoUsuarios",
         "Estado usuarios",
         {{{"USUARIO_DESCONECTADO", "Usuario desconectado"}, {"USUARIO_CONECTADO", "Usuario conectado"}}}},
    }};
    constexpr int kAnchoMarco = 3840;
    for (std::size_t i = 0; i < leyendas.size(); ++i) {
        const Leyenda& leyenda = leyendas[i];
        auto* marco = new QGroupBox(QString::fromUtf8(leyenda.titulo), this);
        marco->setObjectName(QLatin1String(leyenda.nombre));
        // With a step of 3840 + 120 the frames start at 120, 4080 and 8040, and the last ends at
        // 11880, within the window's 12120.
        marco->setGeometry(
            twipsRect(120 + int(i) * (kAnchoMarco + 120), kArribaLeyendas, kAnchoMarco, kAltoLeyenda));
        for (std::size_t j = 0; j < leyenda.entradas.size(); ++j) {
            const Entrada& entrada = leyenda.entradas[j];
            // The entries sit at 300 and 600; the second ends at 840, inside the frame's 960. A
            // third would start at 900 and not fit.
            const int arriba = 300 + int(j) * 300;
            auto* imagen = new QLabel(marco);
            imagen->setObjectName(QStringLiteral("img%1").arg(QLatin1String(entrada.imagen)));
            imagen->setPixmap(ImagenesMensajeria::Fila(QLatin1String(entrada.imagen)).pixmap(16, 16));
            imagen->setGeometry(twipsRect(120, arriba, 240, 240));
            auto* texto = new QLabel(QString::fromUtf8(entrada.texto), marco);
            texto->setObjectName(QStringLiteral("lab%1").arg(QLatin1String(entrada.imagen)));
            texto->setGeometry(twipsRect(480, arriba, kAnchoMarco - 600, 240));
        }
    }
}

// Adds rows to lvwUsuarios without emptying it first, so it is for a newly built window, as in
// Mostrar. After a failed read, whatever contactos_ holds is still listed and the error is told
// afterwards.
void Mensajes::CargarContactos() {
    // The namespace must be written out: inside the class the bare name finds this method, not the
    // function that reads the database.
    const db::Status status =
        Mensajeria::CargarContactos(conexion_->connection(), session_.strUsuario, contactos_);
    for (const Contacto& contacto : contactos_) {
        // Type 'C' takes its icon from whether the contact is connected, 'G' is a group, and any
        // other type is drawn as a department.
        const QString imagen =
            contacto.tipo == QLatin1Char('C')
                ? (contacto.conectado ? QStringLiteral("USUARIO_CONECTADO")
                                      : QStringLiteral("USUARIO_DESCONECTADO"))
                : (contacto.tipo == QLatin1Char('G') ? QStringLiteral("GRUPO") : QStringLiteral("DEPTO"));
        auto* fila = new QTreeWidgetItem(lvwUsuarios, {contacto.nombre});
        // The type letter goes before the code, so a group and a contact with the same code keep
        // different keys: code 12 gives G12 and C12.
        fila->setData(0, Qt::UserRole, QString(contacto.tipo) + contacto.codigo);
        fila->setIcon(0, ImagenesMensajeria::Fila(imagen));
    }
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista "
                           "de contactos. Compruebe la conexión con la base de datos."),
            status);
    }
}

void Mensajes::CargarCarpetas() {
    // The items are already in the tree when their key and icon are set, and each of those changes
    // would reach RenombrarCarpeta as if the user had edited a name.
    const QSignalBlocker quieto(tvwCarpetas);
    // The current folder goes with the nodes. Whoever reloads the tree has to select a folder
    // again, or carpetaSeleccionada answers the root.
    tvwCarpetas->clear();
    auto* raiz = new QTreeWidgetItem(tvwCarpetas, {program::name()});
    raiz->setData(0, Qt::UserRole, QLatin1String(kRaiz));
    raiz->setIcon(0, ImagenesMensajeria::Fila(QStringLiteral("NORVO")));
    Nodo(raiz, QLatin1String(kRecibidos), QStringLiteral("Recibidos"), QStringLiteral("RECIBIDOS"));
    Nodo(raiz, QLatin1String(kEnviados), QStringLiteral("Enviados"), QStringLiteral("ENVIADOS"));
    Nodo(raiz, QLatin1String(kBorrados), QStringLiteral("Borrados"), QStringLiteral("BORRADOS"));
    const db::Status status =
        Mensajeria::CargarCarpetas(conexion_->connection(), session_.strUsuario, carpetas_);
    // Added even after a failed read, so the root and its three fixed folders stay usable; the
    // error is told once the tree is complete.
    AnadirCarpetas(raiz, carpetas_);
    raiz->setExpanded(true);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista "
                           "de carpetas. Compruebe la conexión con la base de datos."),
            status);
    }
}

// The key of the current folder, or the root's when none is current, so callers need no check for
// null. A key that starts with 'C' is a folder the user can rename or delete.
QString Mensajes::carpetaSeleccionada() const {
    const QTreeWidgetItem* nodo = tvwCarpetas->currentItem();
    return nodo ? nodo->data(0, Qt::UserRole).toString() : QLatin1String(kRaiz);
}

// Searches the tree at every depth. A key not found, such as that of a folder since deleted,
// selects the root, so the tree must already have been filled.
void Mensajes::SeleccionarCarpeta(const QString& clave) {
    for (QTreeWidgetItemIterator nodo(tvwCarpetas); *nodo; ++nodo) {
        if ((*nodo)->data(0, Qt::UserRole).toString() == clave) {
            tvwCarpetas->setCurrentItem(*nodo);
            return;
        }
    }
    tvwCarpetas->setCurrentItem(tvwCarpetas->topLevelItem(0));
}

// Handles Delete on the folders and Ctrl+E on the contacts; true keeps the key from the control.
// Delete on a fixed folder does not match and goes on to the base class.
bool Mensajes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (watched == tvwCarpetas && tecla->key() == Qt::Key_Delete &&
            carpetaSeleccionada().startsWith(QLatin1Char('C'))) {
            EliminarCarpetaSeleccionada();
            return true;
        }
        if (watched == lvwUsuarios && tecla->key() == Qt::Key_E &&
            tecla->modifiers() == Qt::ControlModifier) {
            lvwUsuarios->selectAll();
            return true;
        }
    }
    return WindowBase::eventFilter(watched, event);
}

} // namespace dovra::Mensajeria
