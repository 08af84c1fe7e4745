/*
 * Shows the list of groups and departments and leads from it to the detail window and to deletion.
 * Cargar takes the connection and then fills the list through CargarGrupos, which is also handed
 * to the deletion as its reload step. A row carries its code as text, turned back into a number
 * when the detail opens, and a picture key that tells a department from a group. Actualizar hands
 * the list a single row without reading the table again.
 */
#include <access/grupos.h>

#include <access/datos_grupos.h>
#include <access/imagenes_acceso.h>
#include <access/usuarios_sel_grupo.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>

#include <QLabel>

namespace dovra {
namespace {

constexpr int kArriba = 840;
constexpr int kAltoLista = 4560;
constexpr int kBotones = 5640;

// The text returned is a row's picture key, so it must be one of the keys the constructor passes
// to ImagenesAcceso::Filas; a further kind of row needs its key in both places.
QString imagenDe(bool departamento) {
    return departamento ? QStringLiteral("DEPARTAMENTO") : QStringLiteral("GRUPO");
}

} // namespace

void Grupos::Mostrar(Session& session) {
    showSingleLoaded<Grupos>(session);
}

// The window is created with deleteOnClose, so a pointer obtained here must not be kept past its
// closing.
Grupos* Grupos::cargado() {
    return openWindow<Grupos>();
}

QString Grupos::Titulo() {
    return QStringLiteral("Grupos y departamentos");
}

Grupos::Grupos(Session& session)
    : RegistroAcceso(
          session,
          {.ventana = {.name = QStringLiteral("Grupos"),
                       .caption = Titulo(),
                       .flags = kFixedWindow,
                       .widthTwips = 7320,
                       .heightTwips = 6600,
                       .helpKey = DatosGrupos::Funcionalidad(),
                       .deleteOnClose = true},
           .titulo = QStringLiteral("Listado de grupos y departamentos"),
           .dibujoTitulo = QStringLiteral("titulo_grupos"),
           .columnas = {{QStringLiteral("Nombre del grupo/departamento"), QString(), 4800}},
           .lista = QRect(600, kArriba, 4920, kAltoLista),
           .botones = kBotones,
           .imagenes = ImagenesAcceso::Filas({QStringLiteral("GRUPO"), QStringLiteral("DEPARTAMENTO")})}) {
    setCommands(commandTable()
                    .detail(" Detalle del grupo/departamento ", [this] { MostrarGrupo(); })
                    .detailOnEnter()
                    .create([this] { NuevoGrupo(); }, "Nuevo")
                    .remove([this] { BorrarGrupos(); })
                    .separator("mnuSep1")
                    .selection()
                    .separator("mnuSep2")
                    .closeButton(" Salir sin grabar "));
    addLegend();
}

void Grupos::addLegend() {
    // 840 + 4560 + 240 gives 5640, the same value as kBotones: a change to the list's height has
    // to be carried over to kBotones by hand to keep the two equal.
    const int arriba = kArriba + kAltoLista + 240;
    const std::array<std::array<const char*, 4>, 2> leyenda{
        {{"imgGrupo", "Label8", "GRUPO", "Grupo de empleados"},
         {"imgDepartamento", "Label9", "DEPARTAMENTO", "Departamento"}}};
    int izquierda = 600;
    // Each turn lays out a picture and, 360 twips to its right, its label. The first label runs
    // from 960 to 3120 and the second picture starts at 600 + 2760 = 3360, which leaves a gap of
    // 240 between the pairs.
    for (const auto& [imagen, etiqueta, dibujo, texto] : leyenda) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QString::fromLatin1(imagen));
        picture->setPixmap(
            QPixmap(ImagenesAcceso::Imagen(QStringLiteral("filas/%1_16").arg(QLatin1String(dibujo)))));
        picture->setGeometry(twipsRect(izquierda, arriba, 240, 240));
        auto* label = new QLabel(QString::fromUtf8(texto), this);
        label->setObjectName(QString::fromLatin1(etiqueta));
        label->setGeometry(twipsRect(izquierda + 360, arriba, 2160, 240));
        izquierda += 2760;
    }
}

bool Grupos::Cargar() {
    // CargarGrupos reads through connection(), so the connection has to be taken first; without it
    // the list is left untouched. A failed read still returns true, because CargarGrupos reports
    // that error itself.
    if (!takeConnection(DatosGrupos::Funcionalidad())) {
        return false;
    }
    CargarGrupos();
    return true;
}

void Grupos::CargarGrupos() {
    std::vector<DatosGrupos::Grupo> grupos;
    const db::Status status = DatosGrupos::CargarGrupos(connection(), grupos);
    std::vector<ListRow> filas;
    for (const DatosGrupos::Grupo& grupo : grupos) {
        filas.push_back({QString::number(grupo.codigo), imagenDe(grupo.departamento), {grupo.nombre}});
    }
    // The list is loaded before the status is looked at, so the rows obtained before a failure are
    // shown and the error message appears over them.
    lvwVista->load(std::move(filas));
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al intentar acceder a la "
                           "tabla de grupos. Compruebe que el formato de la tabla está correcto, o "
                           "bien, que la conexión a la base de datos es posible."),
            status);
    }
}

void Grupos::NuevoGrupo() {
    setBusyPointer();
    // Code 0 with no name opens the detail for a new group. When Abrir gives no window, nothing is
    // shown, but the pointer is still restored.
    if (UsuariosSelGrupo* detalle = UsuariosSelGrupo::Abrir(session_, 0)) {
        showOver(*detalle, this);
    }
    setDefaultPointer();
}

void Grupos::MostrarGrupo() {
    const int elegido = lvwVista->current();
    // Leaves before the busy pointer is set, so an empty list or one without a current row needs
    // no restoring.
    if (lvwVista->count() == 0 || elegido < 0) {
        return;
    }
    setBusyPointer();
    if (UsuariosSelGrupo* detalle =
            UsuariosSelGrupo::Abrir(session_, lvwVista->code(elegido).toInt(), lvwVista->text(elegido, 0))) {
        showOver(*detalle, this);
    }
    setDefaultPointer();
}

void Grupos::BorrarGrupos() {
    borrarSeleccionados(
        QStringLiteral(
            "Los grupos/departamentos seleccionados serán borrados definitivamente de la base de datos. "
            "¿Está seguro de que desea continuar?"),
        [this](const auto& filas, const auto& avisar) {
            // Passing avisar on lets the deletion give its messages while it runs, instead of only
            // through its result.
            return DatosGrupos::BorrarGrupos(session_, connection(), filas, avisar);
        },
        [this] { CargarGrupos(); });
}

void Grupos::Actualizar(qint32 lonCod, const QString& strDes, bool booDepto) {
    // The code must be written exactly as CargarGrupos writes it, 12 as "12", for the row to carry
    // the same code as the one already listed.
    lvwVista->refreshRow({QString::number(lonCod), imagenDe(booDepto), {strDes}});
}

} // namespace dovra
