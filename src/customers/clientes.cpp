/*
 * Builds the customers' register window, reads its rows and opens a customer's card. The
 * constructor gives the base window its layout, columns and pictures and ties each command to one
 * of the class's methods. Cargar has to take the connection before CargarClientes reads, because
 * the read runs over connection(). Actualizar hands one changed customer to the list as a row,
 * with no query of its own.
 */
#include <customers/clientes.h>

#include <customers/datos_clientes.h>
#include <customers/ficha_cliente.h>
#include <customers/lista_clientes.h>
#include <customers/mensajes_clientes.h>
#include <foundation/ficheros.h>
#include <foundation/list_rows.h>
#include <foundation/pictures.h>
#include <foundation/register_list.h>

namespace dovra {
namespace {

// The legend's top is worked out from these two values, 840 + 4575 + 120 = 5535, so a change to
// the list's place or height moves the legend with it.
constexpr int kArribaLista = 840;
constexpr int kAltoLista = 4575;

} // namespace

void Clientes::Mostrar(Session& session) {
    showSingleLoaded<Clientes>(session);
}

Clientes* Clientes::cargado() {
    return openWindow<Clientes>();
}

Clientes::Clientes(Session& session)
    : RegisterWindow(session, {.window = {.name = QStringLiteral("Clientes"),
                                          .caption = QStringLiteral("Clientes"),
                                          .flags = kFixedWindow,
                                          .widthTwips = 11280,
                                          .heightTwips = 5880,
                                          .helpKey = QStringLiteral("FIC_CLI"),
                                          .deleteOnClose = true},
                               .folder = QStringLiteral("customers"),
                               .title = QStringLiteral("Listado de clientes"),
                               .titlePicture = QPixmap(picturePath(QStringLiteral("customers"),
                                                                   QStringLiteral("titulo_clientes"))),
                               .columns = ListaClientes::Columnas(),
                               .list = QRect(600, kArribaLista, 8895, kAltoLista),
                               .buttonsLeft = 9720,
                               .selectFirst = true,
                               .pictures = ListaClientes::Imagenes()}),
      permiso_(writeGrantFor(session, DatosClientes::Funcionalidad())) {
    // The handlers capture this window, so the command table must not run them once the window is
    // gone.
    setCommands(commandTable()
                    .detail(" Detalle del cliente ", [this] { DetalleCliente(); })
                    .create([this] { NuevoCliente(); })
                    .remove([this] { BorrarClientes(); })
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
    addRowLegend(*this, QStringLiteral("customers"),
                 {{QStringLiteral("CLIENTE"), QStringLiteral("Cliente activo")},
                  {QStringLiteral("BAJA"), QStringLiteral("Cliente dado de baja")}},
                 600, kArribaLista + kAltoLista + 120);
}

Clientes::~Clientes() = default;

// The result tells only whether the connection was obtained. A failed read still returns true, as
// CargarClientes passes its status on to showRows.
bool Clientes::Cargar() {
    if (!takeConnection(DatosClientes::Funcionalidad())) {
        return false;
    }
    CargarClientes(MensajesClientes::ErrorLeer());
    return true;
}

// An empty fallo selects the general loading message. Rows and status go to showRows together, so
// rows read before a failure are handed over as well.
void Clientes::CargarClientes(const QString& fallo) {
    std::vector<ListRow> filas;
    const db::Status status = ListaClientes::CargarFilas(connection(), filas);
    showRows(std::move(filas), status, fallo.isEmpty() ? MensajesClientes::ErrorCargar() : fallo);
}

void Clientes::Actualizar(const ClienteFila& cliente, bool booBorrar) {
    showSaved(ListaClientes::Fila(cliente), booBorrar);
}

// The empty code and name open the card without an existing customer.
void Clientes::NuevoCliente() {
    FichaCliente::Abrir(session_, {}, QString(), this);
}

// An empty list makes this a silent no-op, while a list that has rows but no current one gets an
// error message.
void Clientes::DetalleCliente() {
    if (lvwVista->count() == 0) {
        return;
    }
    // A negative position means that no row is current; it must be ruled out before code() and
    // text() are asked for the row.
    const int fila = lvwVista->current();
    if (fila < 0) {
        Ficheros::MostrarError(this, true, MensajesClientes::ErrorDetalle(),
                               ErrorInfo(db::errors::kNoCurrentRecord,
                                         QStringLiteral("No hay ninguna fila elegida."),
                                         QStringLiteral("Clientes")));
        return;
    }
    FichaCliente::Abrir(session_, lvwVista->code(fila), lvwVista->text(fila, ListaClientes::kNombre), this);
}

} // namespace dovra
