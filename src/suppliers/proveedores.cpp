/*
 * Builds the supplier register window and binds its commands to methods of the class. Mostrar goes
 * through showSingleLoaded, and Cargar takes the connection before CargarLista fills the list.
 * NuevoProveedor and DetalleProveedor open a supplier card that receives this window, while
 * Actualizar hands one changed row to the list without reading the rest. ListaProveedores supplies
 * the columns, the pictures and the rows, so a change of column order there reaches headings and
 * cells together.
 */
#include <suppliers/proveedores.h>

#include <foundation/database_texts.h>
#include <foundation/list_rows.h>
#include <foundation/pictures.h>
#include <foundation/register_list.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/ficha_proveedor.h>
#include <suppliers/lista_proveedores.h>

namespace dovra {
namespace {

// The list ends at 840 + 5760 = 6600 and the legend starts 240 below it, at 6840, so a taller list
// must still leave room inside the window height of 7800.
constexpr int kArribaLista = 840;
constexpr int kAltoLista = 5760;
// The list starts at 600 and is 11040 - 720 = 10320 wide, so it ends at 10920 and leaves a gap of
// 120 before the buttons.
constexpr int kIzquierdaBotones = 11040;

} // namespace

void Proveedores::Mostrar(Session& session) {
    showSingleLoaded<Proveedores>(session);
}

Proveedores* Proveedores::cargado() {
    return openWindow<Proveedores>();
}

Proveedores::Proveedores(Session& session)
    : RegisterWindow(session, {.window = {.name = QStringLiteral("Proveedores"),
                                          .caption = QStringLiteral("Proveedores"),
                                          .flags = kFixedWindow,
                                          .widthTwips = 12600,
                                          .heightTwips = 7800,
                                          .helpKey = QStringLiteral("FIC_PRO"),
                                          .deleteOnClose = true},
                               .folder = ListaProveedores::Carpeta(),
                               .title = QStringLiteral("Listado de proveedores"),
                               .titlePicture = QPixmap(picturePath(ListaProveedores::Carpeta(),
                                                                   QStringLiteral("titulo_proveedores"))),
                               .columns = ListaProveedores::Columnas(),
                               .list = QRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista),
                               .buttonsLeft = kIzquierdaBotones,
                               .buttonStep = 600,
                               .selectFirst = true,
                               .pictures = ListaProveedores::Imagenes()}) {
    setCommands(commandTable()
                    .detail(" Detalle del proveedor ", [this] { DetalleProveedor(); })
                    .create([this] { NuevoProveedor(); })
                    .remove([this] { BorrarProveedores(); })
                    .retire([this] { DarDeBaja(); })
                    .separator("mnuSep1")
                    .importWorkbook([this] { ImportarExcel(); })
                    .exportWorkbook([this] { ExportarExcel(); })
                    .separator("mnuSep2")
                    .exportVCard("Exportar a vCard ...", [this] { ExportarVCard(); })
                    .separator("mnuSep3")
                    .selection()
                    .separator("mnuSep4")
                    .closeButton());
    addRowLegend(*this, ListaProveedores::Carpeta(),
                 {{QStringLiteral("ACTIVO"), QStringLiteral("Proveedor activo")},
                  {QStringLiteral("BAJA"), QStringLiteral("Proveedor dado de baja")}},
                 600, kArribaLista + kAltoLista + 240);
}

Proveedores::~Proveedores() = default;

bool Proveedores::Cargar() {
    // Without the connection the list is not read, and false tells the caller that the load
    // failed.
    if (!takeConnection(DatosProveedores::Funcionalidad())) {
        return false;
    }
    CargarLista();
    return true;
}

// Reads every supplier again: after the load, and after a command whose transaction was rolled back, so
// that the list shows what the file holds.
void Proveedores::CargarLista() {
    std::vector<ListRow> filas;
    const db::Status status = ListaProveedores::CargarFilas(connection(), filas);
    // Rows and status travel together, so showRows has the failure at hand along with whatever was
    // read.
    showRows(std::move(filas), status, DatabaseTexts::tableAccessFailure());
}

void Proveedores::Actualizar(const ListRow& fila, bool booBorrar) {
    showSaved(fila, booBorrar);
}

void Proveedores::NuevoProveedor() {
    // Empty code and name mean a card with no existing supplier; DetalleProveedor passes both.
    FichaProveedor::Abrir(session_, QString(), QString(), this);
}

void Proveedores::DetalleProveedor() {
    // The current row counts here, not the selection; a negative index means there is none.
    const int actual = lvwVista->current();
    if (actual < 0) {
        return;
    }
    FichaProveedor::Abrir(session_, lvwVista->code(actual), lvwVista->text(actual, ListaProveedores::kNombre),
                          this);
}

} // namespace dovra
