#include <suppliers/proveedores.h>

#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/list_rows.h>
#include <foundation/permissions.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/ficha_proveedor.h>
#include <suppliers/lista_proveedores.h>

#include <QKeyEvent>

namespace dovra {
namespace {

constexpr int kAncho = 12600;
constexpr int kAlto = 7800;
constexpr int kArribaLista = 840;
constexpr int kAltoLista = 5760;
constexpr int kIzquierdaBotones = 11040;

ListCommand orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, bool cambia, std::function<void()> ejecutar) {
    return ListCommand::command(ListaProveedores::Carpeta(), nombre, titulo, boton, ayuda, dibujo, cambia,
                                std::move(ejecutar));
}

} // namespace

void Proveedores::Mostrar(Session& session) {
    showSingleLoaded<Proveedores>(session);
}

Proveedores* Proveedores::cargado() {
    return openWindow<Proveedores>();
}

Proveedores::Proveedores(Session& session)
    : WindowBase({.name = QStringLiteral("Proveedores"),
                  .caption = QStringLiteral("Proveedores"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("FIC_PRO"),
                  .deleteOnClose = true}),
      session_(session) {
    addTitleBand(QStringLiteral("Listado de proveedores"),
                 QPixmap(picturePath(ListaProveedores::Carpeta(), QStringLiteral("titulo_proveedores"))));

    lvwVista = new RegisterList(this, ListaProveedores::Columnas(), true);
    lvwVista->setGeometry(twipsRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista));
    lvwVista->model().setImages(ListaProveedores::Imagenes());

    ListBehaviour comportamiento;
    comportamiento.commands = {
        orden("mnuModificar", "Detalle ...", "botDetalle", " Detalle del proveedor ", "detalle", false,
              [this] { DetalleProveedor(); }),
        orden("mnuNuevo", "Nuevo ...", "botNuevo", " Nuevo elemento ", "nuevo", true,
              [this] { NuevoProveedor(); }),
        orden("mnuBorrar", "Borrar", "BotBorrar", " Borrar elementos seleccionados ", "borrar", true,
              [this] { BorrarProveedores(); }),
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
    comportamiento.firstButton = QRect(kIzquierdaBotones, kArribaLista, 1335, 375);
    comportamiento.buttonStep = 600;
    comportamiento.viewButtons = QPoint(120, kArribaLista);
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));

    addRowLegend(*this, ListaProveedores::Carpeta(),
                 {{QStringLiteral("ACTIVO"), QStringLiteral("Proveedor activo")},
                  {QStringLiteral("BAJA"), QStringLiteral("Proveedor dado de baja")}},
                 600, kArribaLista + kAltoLista + 240);
    addHelpPicture();
}

Proveedores::~Proveedores() = default;

bool Proveedores::Cargar() {
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        conexion_.reset();
        return false;
    }
    setBusyPointer();
    booAccesoEscritura_ = Consultas::PermisoEscritura(session_, DatosProveedores::Funcionalidad());
    comandos_->setWriteAccess(booAccesoEscritura_);
    CargarLista();
    return true;
}

// Reads every supplier again: after the load, and after a command whose transaction was rolled back, so
// that the list shows what the file holds.
void Proveedores::CargarLista() {
    std::vector<ListRow> filas;
    const db::Status status = ListaProveedores::CargarFilas(conexion_->connection(), filas);
    lvwVista->load(std::move(filas));
    if (lvwVista->count() > 0) {
        lvwVista->select(0);
    }
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, DatabaseTexts::tableAccessFailure(), status);
    }
}

void Proveedores::Actualizar(const ListRow& fila, bool booBorrar) {
    if (booBorrar) {
        lvwVista->removeRow(fila.code);
    } else {
        lvwVista->refreshRow(fila);
    }
}

void Proveedores::NuevoProveedor() {
    FichaProveedor::Abrir(session_, QString(), QString(), this);
}

void Proveedores::DetalleProveedor() {
    const int actual = lvwVista->current();
    if (actual < 0) {
        return;
    }
    FichaProveedor::Abrir(session_, lvwVista->code(actual), lvwVista->text(actual, ListaProveedores::kNombre),
                          this);
}

void Proveedores::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
    } else {
        QWidget::keyPressEvent(evento);
    }
}

void Proveedores::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(evento);
}

} // namespace dovra
