/*
 * Shows the user profiles in a list and leads from there to the grant editor or to their deletion.
 * Cargar takes the connection and then fills the list; reading and deleting both work on that
 * connection, so it has to come first. Each row is keyed by the profile's number written as text,
 * which is turned back into a number to open the editor. The editor's result comes back through
 * Actualizar, which touches one row without reading the table again.
 */
#include <access/perfiles.h>

#include <access/datos_perfiles.h>
#include <access/funcionalidades_sel.h>
#include <access/imagenes_acceso.h>
#include <foundation/ficheros.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>

#include <QLabel>

namespace dovra {
namespace {

// Twips, like the other measures of the window. The list ends at 840 + 4920 = 5760, and the hint
// below starts 120 further down, at 5880. The buttons start at 5640, 120 right of the list's edge
// at 600 + 4920 = 5520.
constexpr int kArriba = 840;
constexpr int kAltoLista = 4920;
constexpr int kBotones = 5640;

// Both keys must be among those the constructor loads with ImagenesAcceso::Filas, or the row has
// no picture to find.
QString imagenDe(qint32 codigo) {
    return codigo == DatosPerfiles::kAdministrador ? QStringLiteral("ADMINISTRADOR")
                                                   : QStringLiteral("PERFIL");
}

} // namespace

void Perfiles::Mostrar(Session& session) {
    showSingleLoaded<Perfiles>(session);
}

Perfiles* Perfiles::cargado() {
    return openWindow<Perfiles>();
}

// Only the frame, the commands and the hint are built here; no profile is read until Cargar has a
// connection.
Perfiles::Perfiles(Session& session)
    : RegistroAcceso(session, {.ventana = {.name = QStringLiteral("Perfiles"),
                                           .caption = QStringLiteral("Perfiles de usuario"),
                                           .flags = kFixedWindow,
                                           .widthTwips = 7320,
                                           .heightTwips = 6360,
                                           .helpKey = DatosPerfiles::Funcionalidad(),
                                           .deleteOnClose = true},
                               .titulo = QStringLiteral("Listado de perfiles de usuario"),
                               .dibujoTitulo = QStringLiteral("titulo_perfiles"),
                               .columnas = {{QStringLiteral("Descripción del perfil"), QString(), 4800}},
                               .lista = QRect(600, kArriba, 4920, kAltoLista),
                               .botones = kBotones,
                               .imagenes = ImagenesAcceso::Filas(
                                   {QStringLiteral("PERFIL"), QStringLiteral("ADMINISTRADOR")})}) {
    setCommands(commandTable()
                    .detail(" Detalle del perfil ", [this] { MostrarPerfil(); })
                    .create([this] { NuevoPerfil(); }, "Nuevo")
                    .remove([this] { BorrarPerfiles(); })
                    .separator("mnuSep1")
                    .selection()
                    .separator("mnuSep2")
                    .closeButton());

    // The hint under the list, ending left of the help picture.
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(QPixmap(picturePath(QStringLiteral("dialogos"), QStringLiteral("informacion"))));
    imagen->setScaledContents(true);
    imagen->setGeometry(twipsRect(600, kArriba + kAltoLista + 120, 240, 240));
    auto* pista =
        new QLabel(QStringLiteral("Haga doble clic sobre el elemento para acceder al detalle"), this);
    pista->setObjectName(QStringLiteral("Label1"));
    pista->setGeometry(twipsRect(960, kArriba + kAltoLista + 120, 5760, 255));
}

// Without a connection it answers false before any read, and the list is left as it was.
bool Perfiles::Cargar() {
    if (!takeConnection(DatosPerfiles::Funcionalidad())) {
        return false;
    }
    CargarPerfiles();
    return true;
}

void Perfiles::CargarPerfiles() {
    std::vector<Opcion> perfiles;
    const db::Status status = DatosPerfiles::CargarPerfiles(connection(), perfiles);
    std::vector<ListRow> filas;
    for (const Opcion& perfil : perfiles) {
        filas.push_back({QString::number(perfil.codigo), imagenDe(perfil.codigo), {perfil.descripcion}});
    }
    // Loaded before the status is looked at, so after a failed read the list holds just what was
    // read, not the rows from before, while the error is shown.
    lvwVista->load(std::move(filas));
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al intentar acceder "
                           "a la tabla de perfiles. Compruebe que el formato de la tabla está "
                           "correcto, o bien, que la conexión a la base de datos es posible."),
            status);
    }
}

// Code 0 asks the editor for a new profile. When Abrir gives no editor nothing is shown, and the
// normal pointer comes back either way.
void Perfiles::NuevoPerfil() {
    setBusyPointer();
    if (FuncionalidadesSel* editor = FuncionalidadesSel::Abrir(session_, 0)) {
        showOver(*editor, this);
    }
    setDefaultPointer();
}

void Perfiles::MostrarPerfil() {
    const int elegido = lvwVista->current();
    // An empty list or no current row leaves nothing to open, and the row must not be read with a
    // negative index.
    if (lvwVista->count() == 0 || elegido < 0) {
        return;
    }
    const qint32 codigo = lvwVista->code(elegido).toInt();
    // Checked before the editor is opened, so the administrator's grants cannot be reached from
    // this list; the user gets a notice instead.
    if (codigo == DatosPerfiles::kAdministrador) {
        Ficheros::Informar(this, DatosPerfiles::AvisoAdministrador());
        return;
    }
    setBusyPointer();
    if (FuncionalidadesSel* editor =
            FuncionalidadesSel::Abrir(session_, codigo, lvwVista->text(elegido, 0))) {
        showOver(*editor, this);
    }
    setDefaultPointer();
}

// The base class runs the question and the deletion; this method adds the wording, the call that
// deletes and the reload. The connection is asked for when the deletion runs, not when the
// callback is made.
void Perfiles::BorrarPerfiles() {
    borrarSeleccionados(
        QStringLiteral(
            "Los perfiles seleccionados serán borrados definitivamente de la base de datos. ¿Está seguro "
            "de que desea continuar?"),
        [this](const auto& filas, const auto& avisar) {
            return DatosPerfiles::BorrarPerfiles(session_, connection(), filas, avisar);
        },
        [this] { CargarPerfiles(); });
}

// strCod has to be the plain decimal number that CargarPerfiles uses as the row's key, "12" for
// profile 12, for the row to be found. The same text gives the number that chooses the picture.
void Perfiles::Actualizar(const QString& strCod, const QString& strDesc, bool booBorrar) {
    if (booBorrar) {
        lvwVista->removeRow(strCod);
        return;
    }
    lvwVista->refreshRow({strCod, imagenDe(strCod.toInt()), {strDesc}});
}

} // namespace dovra
