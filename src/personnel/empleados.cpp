/*
 * Describes the employee list window and leaves its working to the base class EmployeeRegister.
 * preparacion gathers texts, sizes, pictures and two callbacks in one structure, which the
 * constructor hands to the base before adding the hint about double-clicking and the help picture.
 * The callbacks choose the picture for an employee and open his record through DetalleEmpleado.
 */
#include <personnel/empleados.h>

#include <foundation/twips.h>
#include <personnel/detalle_empleado.h>
#include <personnel/imagenes_personal.h>

#include <QLabel>

namespace dovra {
namespace {

// In twips: the list reaches 840 + 4455 = 5295, so the hint at 5400 stands just below it.
constexpr int kArribaLista = 840;
constexpr int kArribaLeyenda = 5400;

EmployeeRegisterSetup preparacion() {
    EmployeeRegisterSetup setup;
    setup.window = {.name = QStringLiteral("Empleados"),
                    .caption = QStringLiteral("Empleados"),
                    .flags = kFixedWindow,
                    .widthTwips = 11025,
                    .heightTwips = 5745,
                    .helpKey = QStringLiteral("GRH_EMP"),
                    .deleteOnClose = true};
    setup.functionality = QStringLiteral("GRH_EMP");
    setup.titlePicture = QPixmap(ImagenesPersonal::Imagen(QStringLiteral("titulo_empleados")));
    setup.list = QRect(600, kArribaLista, 8655, 4455);
    // The list ends at 600 + 8655 = 9255, which leaves 225 twips before the buttons.
    setup.buttonsLeft = 9480;
    setup.detailToolTip = " Detalle del empleado ";
    setup.loadFailure = QStringLiteral(
        "Error de base de datos. Se ha producido un error al intentar acceder a la tabla de empleados. "
        "Compruebe que el formato de la tabla está correcto, o bien, que la conexión a la base de datos es "
        "posible.");
    // These must include each key that setup.picture below can return.
    setup.pictures = ImagenesPersonal::Filas({QStringLiteral("N"), QStringLiteral("B")});
    // An employee on leave shows "B", any other "N", whether he is an application user or not.
    setup.picture = [](const QString& claveUsuarios) {
        return claveUsuarios == QLatin1String("BAJA") ? QStringLiteral("B") : QStringLiteral("N");
    };
    // Gives back the record's window as a plain QWidget, so the base class needs to know nothing
    // of DetalleEmpleado.
    setup.openDetail = [](Session& session, const QString& codigo, const QString& nombre) -> QWidget* {
        return DetalleEmpleado::Abrir(session, codigo, nombre);
    };
    return setup;
}

} // namespace

void Empleados::Mostrar(Session& session) {
    showSingleLoaded<Empleados>(session);
}

Empleados* Empleados::cargado() {
    return openWindow<Empleados>();
}

Empleados::Empleados(Session& session) : EmployeeRegister(session, preparacion()) {
    // Having this window as parent, the label is deleted with it.
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(QPixmap(ImagenesPersonal::Imagen(QStringLiteral("doble_clic"))));
    imagen->setGeometry(twipsRect(600, kArribaLeyenda, 240, 240));
    auto* texto =
        new QLabel(QStringLiteral("Haga doble clic sobre el elemento para acceder al detalle"), this);
    texto->setObjectName(QStringLiteral("Label1"));
    texto->setGeometry(twipsRect(960, kArribaLeyenda, 5000, 240));
    addHelpPicture(twipsRect(10530, 5280, 285, 270));
}

} // namespace dovra
