/*
 * Shows the register of employees as a single window, built on the general EmployeeRegister. The
 * function preparacion fills in the texts, measures, pictures and detail window that the base
 * needs before it is constructed. The constructor then adds what is particular to this window, a
 * legend of the row pictures and the help picture.
 */
#include <access/usuarios.h>

#include <access/datos_usuarios.h>
#include <access/ficha_empleado.h>
#include <access/lista_usuarios.h>
#include <foundation/pictures.h>
#include <foundation/twips.h>

#include <QLabel>
#include <array>

namespace dovra {
namespace {

// Measures are in twips, 1440 to the inch, and the legend's position is derived from the list's.
constexpr int kAncho = 12000;
constexpr int kAlto = 7800;
constexpr int kArribaLista = 840;
constexpr int kAltoLista = 5760;
constexpr int kIzquierdaBotones = 10440;

EmployeeRegisterSetup preparacion() {
    EmployeeRegisterSetup setup;
    setup.window = {.name = QStringLiteral("Usuarios"),
                    .caption = QStringLiteral("Usuarios"),
                    .flags = kFixedWindow,
                    .widthTwips = kAncho,
                    .heightTwips = kAlto,
                    .helpKey = QStringLiteral("PER_USU"),
                    .deleteOnClose = true};
    setup.functionality = DatosUsuarios::Funcionalidad();
    setup.titlePicture = QPixmap(picturePath(QStringLiteral("access"), QStringLiteral("titulo_usuarios")));
    // The width leaves a gap before the buttons: 10440 - 720 = 9720, so the list runs from 600 to
    // 10320, 120 short of them.
    setup.list = QRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista);
    setup.buttonsLeft = kIzquierdaBotones;
    setup.detailToolTip = " Detalle del usuario seleccionado ";
    setup.loadFailure = QStringLiteral(
        "Error de base de datos. Se ha producido un error al intentar acceder a la tabla de usuarios. "
        "Compruebe que el formato de la tabla está correcto, o bien, que la conexión a la base de datos es "
        "posible.");
    setup.pictures = ListaUsuarios::Imagenes();
    // The base calls this to open a row's detail, which lets it work without knowing
    // FichaEmpleado.
    setup.openDetail = [](Session& session, const QString& codigo, const QString& nombre) -> QWidget* {
        return FichaEmpleado::Abrir(session, nullptr, codigo, nombre);
    };
    return setup;
}

} // namespace

void Usuarios::Mostrar(Session& session) {
    showSingleLoaded<Usuarios>(session);
}

Usuarios* Usuarios::cargado() {
    return openWindow<Usuarios>();
}

Usuarios::Usuarios(Session& session) : EmployeeRegister(session, preparacion()) {
    addLegend();
    addHelpPicture();
}

void Usuarios::addLegend() {
    // 840 + 5760 + 240 = 6840, which puts the legend 240 below the list's lower edge.
    constexpr int kArribaLeyenda = kArribaLista + kAltoLista + 240;
    const std::array<std::pair<const char*, const char*>, 3> leyenda{{
        {"EMPLEADO", "Empleado no usuario"},
        {"USUARIO", "Usuario de la aplicación"},
        {"BAJA", "Empleado dado de baja"},
    }};
    for (std::size_t i = 0; i < leyenda.size(); ++i) {
        // Entries start at 600, 3600 and 6600. Each caption begins 360 further on and is 2520
        // wide, so the first ends at 3480, 120 before the next picture.
        const int izquierda = 600 + int(i) * 3000;
        auto* imagen = new QLabel(this);
        imagen->setObjectName(QStringLiteral("imgLeyenda(%1)").arg(i));
        imagen->setPixmap(QPixmap(picturePath(
            QStringLiteral("access"), QStringLiteral("filas/%1_16").arg(QLatin1String(leyenda[i].first)))));
        imagen->setGeometry(twipsRect(izquierda, kArribaLeyenda, 240, 240));
        // The captions contain accented letters, hence fromUtf8; the picture names are plain
        // ASCII.
        auto* texto = new QLabel(QString::fromUtf8(leyenda[i].second), this);
        texto->setObjectName(QStringLiteral("labLeyenda(%1)").arg(i));
        texto->setGeometry(twipsRect(izquierda + 360, kArribaLeyenda, 2520, 240));
    }
}

} // namespace dovra
