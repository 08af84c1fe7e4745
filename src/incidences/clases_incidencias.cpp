/*
 * Shows the register of incidence classes as a list with its command buttons. The constructor only
 * lays out the window and binds the commands; Cargar then takes the connection and fills the list.
 * New and detail open the class card with this window as its last argument, and Actualizar puts a
 * saved or deleted row into the list without reading the table again.
 */
#include <incidences/clases_incidencias.h>

#include <foundation/database_texts.h>
#include <foundation/pictures.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>
#include <incidences/datos_clases.h>
#include <incidences/ficha_clase_incidencia.h>
#include <incidences/lista_clases.h>

#include <QLabel>

namespace dovra {
namespace {

// Measures in twips, shared by the list, the buttons and the hint below, so that moving the list
// moves the hint with it.
constexpr int kArribaLista = 840;
constexpr int kAltoLista = 4695;
constexpr int kIzquierdaBotones = 9120;

} // namespace

const QString ClasesIncidencias::kTitulo = QStringLiteral("Clases de incidencias");

void ClasesIncidencias::Mostrar(Session& session) {
    showSingleLoaded<ClasesIncidencias>(session);
}

ClasesIncidencias* ClasesIncidencias::cargado() {
    return openWindow<ClasesIncidencias>();
}

// The list starts at 600 and is 9120 - 720 = 8400 wide, so it ends at 9000, 120 before the
// buttons. A change of kIzquierdaBotones moves the buttons and widens the list together.
ClasesIncidencias::ClasesIncidencias(Session& session)
    : RegisterWindow(session, {.window = {.name = QStringLiteral("ClasesIncidencias"),
                                          .caption = kTitulo,
                                          .flags = kFixedWindow,
                                          .widthTwips = 10710,
                                          .heightTwips = 6300,
                                          .helpKey = DatosClases::Funcionalidad(),
                                          .deleteOnClose = true},
                               .folder = ListaClases::Carpeta(),
                               .title = QStringLiteral("Listado de clases de incidencias"),
                               .titlePicture = QPixmap(
                                   picturePath(ListaClases::Carpeta(), QStringLiteral("titulo_clases"))),
                               .columns = ListaClases::Columnas(),
                               .list = QRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista),
                               .buttonsLeft = kIzquierdaBotones,
                               .buttonStep = 600,
                               .selectFirst = true,
                               .pictures = ListaClases::Imagenes()}) {
    // The handlers capture this, so they are bound to this window's life. Import, export and
    // delete are defined in sources of their own.
    setCommands(commandTable()
                    .detail(" Detalle de la clase de incidencia ", [this] { DetalleClase(); })
                    .create([this] { NuevaClase(); })
                    .remove([this] { BorrarClases(); })
                    .importWorkbook([this] { ImportarExcel(); })
                    .exportWorkbook([this] { ExportarExcel(); })
                    .separator("mnuSep1")
                    .selection()
                    .separator("mnuSep2")
                    .closeButton());

    auto* pista =
        new QLabel(QStringLiteral("Haga doble clic sobre el elemento para acceder al detalle"), this);
    pista->setObjectName(QStringLiteral("Label1"));
    // The hint's top is 840 + 4695 + 240 = 5775 and its bottom 6030, inside the window's 6300.
    pista->setGeometry(twipsRect(960, kArribaLista + kAltoLista + 240, 7200, 255));
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(QPixmap(picturePath(QStringLiteral("dialogos"), QStringLiteral("informacion"))));
    imagen->setGeometry(twipsRect(600, kArribaLista + kAltoLista + 240, 240, 240));
    // The picture is stretched to the label's 240 twips, whatever its own size in pixels.
    imagen->setScaledContents(true);
}

ClasesIncidencias::~ClasesIncidencias() = default;

// The connection comes first, because CargarLista reads through it. False means that it was not
// taken; a failed reading of the list still returns true, as showRows is given that status.
bool ClasesIncidencias::Cargar() {
    if (!takeConnection(DatosClases::Funcionalidad())) {
        return false;
    }
    CargarLista();
    return true;
}

// Reads every class again: after the load, and after a command whose transaction was rolled back, so that
// the list shows what the file holds.
void ClasesIncidencias::CargarLista() {
    std::vector<ClaseFila> clases;
    const db::Status status = DatosClases::CargarClases(connection(), clases);
    std::vector<ListRow> filas;
    filas.reserve(clases.size());
    // Runs before the status is looked at, so after a failed reading the rows already read are
    // handed over together with the failure.
    for (const ClaseFila& clase : clases) {
        filas.push_back(ListaClases::Fila(clase));
    }
    showRows(std::move(filas), status, DatabaseTexts::tableAccessFailure());
}

void ClasesIncidencias::Actualizar(const ListRow& fila, bool booBorrar) {
    showSaved(fila, booBorrar);
}

void ClasesIncidencias::NuevaClase() {
    // Empty code and description open the card for a new class; DetalleClase passes those of a row
    // instead.
    FichaClaseIncidencia::Abrir(session_, QString(), QString(), this);
}

void ClasesIncidencias::DetalleClase() {
    const int actual = lvwVista->current();
    // A negative index means that no row is current, and the command then does nothing.
    if (actual < 0) {
        return;
    }
    // Code and description come from the list row, not from a new reading of the table.
    FichaClaseIncidencia::Abrir(session_, lvwVista->code(actual),
                                lvwVista->text(actual, ListaClases::kDescripcion), this);
}

} // namespace dovra
