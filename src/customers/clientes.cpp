#include <customers/clientes.h>

#include <customers/datos_clientes.h>
#include <customers/ficha_cliente.h>
#include <customers/lista_clientes.h>
#include <customers/mensajes_clientes.h>
#include <foundation/ficheros.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QKeyEvent>
#include <QLabel>
#include <array>

namespace dovra {
namespace {

constexpr int kAncho = 11280;
constexpr int kAlto = 5880;
constexpr int kArribaLista = 840;
constexpr int kAltoLista = 4575;

ListCommand orden(const char* nombre, const char* titulo, const char* nombreBoton, const char* ayuda,
                  const char* dibujo, bool cambia, std::function<void()> ejecutar) {
    return ListCommand::command(QStringLiteral("customers"), nombre, titulo, nombreBoton, ayuda, dibujo,
                                cambia, std::move(ejecutar));
}

} // namespace

void Clientes::Mostrar(Session& session) {
    showSingleLoaded<Clientes>(session);
}

Clientes* Clientes::cargado() {
    return openWindow<Clientes>();
}

Clientes::Clientes(Session& session)
    : WindowBase({.name = QStringLiteral("Clientes"),
                  .caption = QStringLiteral("Clientes"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("FIC_CLI"),
                  .deleteOnClose = true}),
      session_(session), permiso_(writeGrantFor(session, DatosClientes::Funcionalidad())) {
    addTitleBand(QStringLiteral("Listado de clientes"),
                 QPixmap(picturePath(QStringLiteral("customers"), QStringLiteral("titulo_clientes"))));

    lvwVista = new RegisterList(this, ListaClientes::Columnas(), true);
    lvwVista->setGeometry(twipsRect(600, kArribaLista, 8895, kAltoLista));
    lvwVista->model().setImages(ListaClientes::Imagenes());

    ListBehaviour comportamiento;
    comportamiento.commands = {
        orden("mnuModificar", "Detalle ...", "botDetalle", " Detalle del cliente ", "detalle", false,
              [this] { DetalleCliente(); }),
        orden("mnuNuevo", "Nuevo ...", "botNuevo", " Nuevo elemento ", "nuevo", true,
              [this] { NuevoCliente(); }),
        orden("mnuBorrar", "Borrar", "BotBorrar", " Borrar elementos seleccionados ", "borrar", true,
              [this] { BorrarClientes(); }),
        orden("mnuBaja", "Dar de baja", "botBaja", " Dar de baja/alta los elementos seleccionados ", "baja",
              true, [this] { DarDeBaja(); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        orden("mnuImportar", "Importar desde Excel ...", "BotImportar", " Importar desde Excel ", "importar",
              true, [this] { ImportarExcel(); }),
        orden("mnuExportar", "Exportar a Excel", "BotExportar", " Exportar a Excel ", "exportar", false,
              [this] { ExportarExcel(); }),
        ListCommand::separator(QStringLiteral("mnuSep2")),
        orden("mnuExpVcard", "Exportar a vCard ...", "botExpVCard",
              " Exportar elementos seleccionados a vCard ", "exportar_vcard", false,
              [this] { ExportarVCard(); }),
        ListCommand::separator(QStringLiteral("mnuSep3")),
        ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                               QStringLiteral("Seleccionar todo")),
        ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                               QStringLiteral("Invertir selección")),
        ListCommand::separator(QStringLiteral("mnuSep4")),
        orden("", "", "BotCancelar", " Cerrar la ventana ", "cerrar", false, [this] { close(); }),
    };
    comportamiento.keys = {{QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuBorrar")},
                           {QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo")},
                           {QKeyCombination(Qt::Key_Space), QStringLiteral("mnuModificar")},
                           {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo")}};
    comportamiento.popupDefault = QStringLiteral("mnuModificar");
    comportamiento.doubleClick = QStringLiteral("mnuModificar");
    comportamiento.firstButton = QRect(9720, kArribaLista, 1335, 375);
    comportamiento.viewButtons = QPoint(120, kArribaLista);
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));

    addLegend();
    addHelpPicture();
}

Clientes::~Clientes() = default;

void Clientes::addLegend() {
    constexpr int kArribaLeyenda = kArribaLista + kAltoLista + 120;
    const std::array<std::pair<const char*, const char*>, 2> leyenda{{
        {"CLIENTE", "Cliente activo"},
        {"BAJA", "Cliente dado de baja"},
    }};
    for (std::size_t i = 0; i < leyenda.size(); ++i) {
        const int izquierda = 600 + int(i) * 3000;
        auto* imagen = new QLabel(this);
        imagen->setObjectName(QStringLiteral("imgLeyenda(%1)").arg(i));
        imagen->setPixmap(
            QPixmap(picturePath(QStringLiteral("customers"),
                                QStringLiteral("filas/%1_16").arg(QLatin1String(leyenda[i].first)))));
        imagen->setGeometry(twipsRect(izquierda, kArribaLeyenda, 240, 240));
        auto* texto = new QLabel(QString::fromUtf8(leyenda[i].second), this);
        texto->setObjectName(QStringLiteral("labLeyenda(%1)").arg(i));
        texto->setGeometry(twipsRect(izquierda + 360, kArribaLeyenda, 2520, 240));
    }
}

bool Clientes::Cargar() {
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        conexion_.reset();
        return false;
    }
    setBusyPointer();
    comandos_->setWriteAccess(permiso_());
    CargarClientes(MensajesClientes::ErrorLeer());
    return true;
}

void Clientes::CargarClientes(const QString& fallo) {
    std::vector<ListRow> filas;
    const db::Status status = ListaClientes::CargarFilas(conexion_->connection(), filas);
    lvwVista->load(std::move(filas));
    if (lvwVista->count() > 0) {
        lvwVista->select(0);
    }
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, fallo.isEmpty() ? MensajesClientes::ErrorCargar() : fallo, status);
    }
}

void Clientes::Actualizar(const ClienteFila& cliente, bool booBorrar) {
    if (booBorrar) {
        lvwVista->removeRow(cliente.CLI1COD);
        return;
    }
    lvwVista->refreshRow(ListaClientes::Fila(cliente));
}

void Clientes::NuevoCliente() {
    FichaCliente::Abrir(session_, {}, QString());
}

void Clientes::DetalleCliente() {
    if (lvwVista->count() == 0) {
        return;
    }
    const int fila = lvwVista->current();
    if (fila < 0) {
        Ficheros::MostrarError(this, true, MensajesClientes::ErrorDetalle(),
                               ErrorInfo(db::errors::kNoCurrentRecord,
                                         QStringLiteral("No hay ninguna fila elegida."),
                                         QStringLiteral("Clientes")));
        return;
    }
    FichaCliente::Abrir(session_, lvwVista->code(fila), lvwVista->text(fila, ListaClientes::kNombre));
}

void Clientes::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
    } else {
        QWidget::keyPressEvent(evento);
    }
}

void Clientes::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(evento);
}

} // namespace dovra
