/*
 * Shows the list of cargos and opens, creates and deletes them. Cargar takes the connection and
 * then fills the list through CargarCargos, which runs again after a deletion. Each row carries
 * the cargo's code as text, and that code is what the detail window is opened with and what
 * Actualizar uses to find the row to redraw.
 */
#include <personnel/cargos_r.h>

#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>
#include <personnel/datos_puestos.h>
#include <personnel/detalle_cargo.h>
#include <personnel/imagenes_personal.h>

#include <QLabel>

namespace dovra {
namespace {

// The list runs from 840 to 840 + 4680 = 5520, and the double-click hint follows at 840 + 4800 =
// 5640.
constexpr int kArriba = 840;
constexpr int kBotones = 5640;
// The rows name this key and the window's pictures are loaded under it, so both have to use the
// same one.
const QString kImagen = QStringLiteral("CARGO");

} // namespace

void CargosR::Mostrar(Session& session) {
    showSingleLoaded<CargosR>(session);
}

CargosR* CargosR::cargado() {
    return openWindow<CargosR>();
}

CargosR::CargosR(Session& session)
    : RegistroAcceso(session, {.ventana = {.name = QStringLiteral("CargosR"),
                                           .caption = QStringLiteral("Cargos"),
                                           .flags = kFixedWindow,
                                           .widthTwips = 7320,
                                           .heightTwips = 6360,
                                           .helpKey = DatosPuestos::Funcionalidad(),
                                           .deleteOnClose = true},
                               .titulo = QStringLiteral("Listado de cargos"),
                               .dibujoTitulo = QStringLiteral("titulo_cargos"),
                               .columnas = {{QStringLiteral("Descripción del cargo"), QString(), 4800}},
                               .lista = QRect(600, kArriba, 4920, 4680),
                               .carpeta = QStringLiteral("personnel"),
                               .botones = kBotones,
                               .imagenes = ImagenesPersonal::Filas({kImagen})}) {
    // The handlers capture this, so they may run only while the window exists.
    setCommands(commandTable()
                    .detail(" Detalle del cargo ", [this] { AbrirCargo(); })
                    .detailOnEnter()
                    .create([this] { NuevoCargo(); })
                    .remove([this] { BorrarCargos(); })
                    .separator("mnuSep1")
                    .selection()
                    .separator("mnuSep3")
                    .closeButton());

    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(QPixmap(ImagenesPersonal::Imagen(QStringLiteral("doble_clic"))));
    imagen->setGeometry(twipsRect(600, kArriba + 4800, 240, 240));
    auto* texto =
        new QLabel(QStringLiteral("Haga doble clic sobre el elemento para acceder al detalle"), this);
    texto->setObjectName(QStringLiteral("Label1"));
    texto->setGeometry(twipsRect(960, kArriba + 4800, 4800, 240));
}

bool CargosR::Cargar() {
    // The connection comes first because CargarCargos reads through connection(); without one the
    // list is not filled and the caller gets false.
    if (!takeConnection(DatosPuestos::Funcionalidad())) {
        return false;
    }
    CargarCargos();
    return true;
}

// Replaces the whole list with what was read, even when the read failed, and only then reports the
// failure, so the list behind the message may be empty or incomplete.
void CargosR::CargarCargos() {
    std::vector<Opcion> cargos;
    const db::Status status = DatosPuestos::CargarCargos(connection(), cargos);
    std::vector<ListRow> filas;
    filas.reserve(cargos.size());
    for (const Opcion& cargo : cargos) {
        // The code is stored as text; AbrirCargo turns it back into a number.
        filas.push_back({QString::number(cargo.codigo), kImagen, {cargo.descripcion}});
    }
    lvwVista->load(std::move(filas));
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral(
                "Error de base de datos. Se ha producido un error al intentar acceder a la tabla de "
                "cargos. Compruebe que el formato de la tabla está correcto, o bien, que la conexión "
                "a la base de datos es posible."),
            status);
    }
}

void CargosR::AbrirCargo() {
    const int elegido = lvwVista->current();
    // With an empty list or no selected row there is no code to open.
    if (lvwVista->count() == 0 || elegido < 0) {
        return;
    }
    setBusyPointer();
    // Abrir can return null; nothing is shown then, but the pointer is still restored below.
    if (DetalleCargo* hoja =
            DetalleCargo::Abrir(session_, lvwVista->code(elegido).toInt(), lvwVista->text(elegido, 0))) {
        showOver(*hoja, this);
    }
    setDefaultPointer();
}

void CargosR::NuevoCargo() {
    setBusyPointer();
    // Code 0 with an empty description stands for a cargo that does not exist yet.
    if (DetalleCargo* hoja = DetalleCargo::Abrir(session_, 0, QString())) {
        showOver(*hoja, this);
    }
    setDefaultPointer();
}

// The base class receives the question, the deletion and the refill as separate pieces. The refill
// reads the table again, so the list shows what the database still holds.
void CargosR::BorrarCargos() {
    borrarSeleccionados(
        QStringLiteral("Los cargos seleccionados serán borrados definitivamente de la base de datos. ¿Está "
                       "seguro de que desea continuar?"),
        [this](const auto& filas, const auto& avisar) {
            return DatosPuestos::BorrarCargos(session_, connection(), filas, avisar);
        },
        [this] { CargarCargos(); });
}

// Redraws one row without a query. The code is written as in CargarCargos so that it matches the
// key of the listed row.
void CargosR::Actualizar(qint32 lonCod, const QString& strDes) {
    lvwVista->refreshRow({QString::number(lonCod), kImagen, {strDes}});
}

} // namespace dovra
