#include <access/perfiles.h>

#include <access/datos_perfiles.h>
#include <access/funcionalidades_sel.h>
#include <access/imagenes_acceso.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>

namespace dovra {
namespace {

constexpr int kArriba = 840;
constexpr int kBotones = 5640;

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
                               .lista = QRect(600, kArriba, 4920, 4920)}) {
    lvwVista->model().setImages(
        ImagenesAcceso::Filas({QStringLiteral("PERFIL"), QStringLiteral("ADMINISTRADOR")}));
    ListBehaviour comportamiento;
    comportamiento.commands = {
        ImagenesAcceso::Orden("mnuModificar", "Detalle ...", "botDetalle", " Detalle del perfil ", "detalle",
                              false, [this] { MostrarPerfil(); }),
        ImagenesAcceso::Orden("mnuNuevo", "Nuevo", "botNuevo", " Nuevo elemento ", "nuevo", true,
                              [this] { NuevoPerfil(); }),
        ImagenesAcceso::Orden("mnuBorrar", "Borrar", "BotBorrar", " Borrar elementos seleccionados ",
                              "borrar", true, [this] { BorrarPerfiles(); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                               QStringLiteral("Seleccionar todo")),
        ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                               QStringLiteral("Invertir selección")),
        ListCommand::separator(QStringLiteral("mnuSep2")),
        ImagenesAcceso::Orden("", "", "BotCancelar", " Cerrar la ventana ", "cerrar", false,
                              [this] { close(); }),
    };
    const QString detalle = QStringLiteral("mnuModificar");
    comportamiento.keys = {{QKeyCombination(Qt::Key_Space), detalle},
                           {QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo")},
                           {QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuBorrar")},
                           {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo")}};
    comportamiento.popupDefault = detalle;
    comportamiento.doubleClick = detalle;
    comportamiento.firstButton = QRect(kBotones, kArriba, 1335, 375);
    comportamiento.viewButtons = QPoint(120, kArriba);
    ponerComandos(std::move(comportamiento));
}

bool Perfiles::Cargar() {
    if (!Conectar(DatosPerfiles::Funcionalidad())) {
        return false;
    }
    CargarPerfiles();
    return true;
}

void Perfiles::CargarPerfiles() {
    std::vector<Opcion> perfiles;
    const db::Status status = DatosPerfiles::CargarPerfiles(conexion(), perfiles);
    std::vector<ListRow> filas;
    for (const Opcion& perfil : perfiles) {
        filas.push_back({QString::number(perfil.codigo), imagenDe(perfil.codigo), {perfil.descripcion}});
    }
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

void Perfiles::NuevoPerfil() {
    setBusyPointer();
    if (FuncionalidadesSel* editor = FuncionalidadesSel::Abrir(session_, 0)) {
        editor->show();
    }
    setDefaultPointer();
}

void Perfiles::MostrarPerfil() {
    const int elegido = lvwVista->current();
    if (lvwVista->count() == 0 || elegido < 0) {
        return;
    }
    const qint32 codigo = lvwVista->code(elegido).toInt();
    if (codigo == DatosPerfiles::kAdministrador) {
        Ficheros::Informar(this, DatosPerfiles::AvisoAdministrador());
        return;
    }
    setBusyPointer();
    if (FuncionalidadesSel* editor =
            FuncionalidadesSel::Abrir(session_, codigo, lvwVista->text(elegido, 0))) {
        editor->show();
    }
    setDefaultPointer();
}

void Perfiles::BorrarPerfiles() {
    borrarSeleccionados(
        QStringLiteral(
            "Los perfiles seleccionados serán borrados definitivamente de la base de datos. ¿Está seguro "
            "de que desea continuar?"),
        [this](const auto& filas, const auto& avisar) {
            return DatosPerfiles::BorrarPerfiles(session_, conexion(), filas, avisar);
        },
        [this] { CargarPerfiles(); });
}

void Perfiles::Actualizar(const QString& strCod, const QString& strDesc, bool booBorrar) {
    if (booBorrar) {
        lvwVista->removeRow(strCod);
        return;
    }
    lvwVista->refreshRow({strCod, imagenDe(strCod.toInt()), {strDesc}});
}

} // namespace dovra
