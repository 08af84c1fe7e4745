/*
 * Builds a picker dialog that lists the active employees by code, name and position. The caller's
 * Kind decides the captions, the hint, the order, whether several rows can be chosen and whether a
 * new employee can be created from here. The constructor lays out the hint under the list, makes
 * room for it and then loads the rows; ActualizarEmpleado later puts a single row's new values in.
 */
#include <access/employee_picker.h>

#include <access/datos_usuarios.h>
#include <access/ficha_empleado.h>
#include <db/recordset.h>
#include <foundation/dialog_setup.h>
#include <foundation/pictures.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>

#include <QLabel>

namespace dovra {
namespace {

PickerSetup setupOf(Session& session, const EmployeePicker::Kind& kind) {
    PickerSetup setup;
    setup.name = kind.name;
    setup.caption = kind.caption;
    setup.title = QStringLiteral("Listado de empleados");
    setup.titlePicture = QPixmap(picturePath(QStringLiteral("access"), QStringLiteral("titulo_usuarios")));
    setup.widthTwips = 8715;
    setup.heightTwips = 5115;
    setup.listTwips = QRect(600, 840, 6375, 3855);
    setup.columns = {{QStringLiteral("Código"), QStringLiteral("USU1COD"), 1500},
                     {QStringLiteral("Nombre"), QStringLiteral("USUCNOM"), 3000},
                     {QStringLiteral("Cargo"), QStringLiteral("CARCDES"), 1810}};
    setup.multipleSelection = kind.multiple;
    setup.acceptCaption = kind.acceptCaption;
    if (kind.nuevo) {
        // The callback keeps a reference to the session, which must therefore outlive the picker.
        // The empty code makes Abrir open the card for a new employee.
        setup.newCard = [&session](QWidget& owner) -> QDialog* {
            return FichaEmpleado::Abrir(session, &owner, QString());
        };
        setup.newGrant = writeGrantFor(session, DatosUsuarios::Funcionalidad());
    }
    return setup;
}

// The loaded rows and the updated ones both name their picture by this key, and the model finds
// the icon under it.
const QString kIcono = QStringLiteral("ICONO");

QIcon iconoEmpleado() {
    const QString carpeta = QStringLiteral("access");
    QIcon icono = pictureIcon(carpeta, QStringLiteral("filas/EMPLEADO_16"));
    icono.addFile(picturePath(carpeta, QStringLiteral("filas/EMPLEADO_32")), QSize(32, 32));
    return icono;
}

} // namespace

EmployeePicker::EmployeePicker(Session& session, QWidget* owner, const Kind& kind)
    : PickerBase(owner, setupOf(session, kind)) {
    QLabel* image =
        addPicture(*this, QStringLiteral("Image1"),
                   picturePath(QStringLiteral("dialogos"), QStringLiteral("informacion")), 600, 4800);
    image->setGeometry(twipsRect(600, 4800, 240, 240));
    image->setScaledContents(true);
    auto* label = new QLabel(kind.hint, this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(twipsRect(960, 4800, 7200, 255));
    // The hint needs more than its line with today's fonts: it goes on under itself, short of the help
    // picture, and the window grows by the lines it adds.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // If the wrapped hint needs, say, 40 pixels and the label has 17, label and window both grow
    // by 23; a hint that fits changes nothing.
    if (const int extra = label->heightForWidth(label->width()) - label->height(); extra > 0) {
        label->resize(label->width(), label->height() + extra);
        setFixedHeight(height() + extra);
    }
    addHelpPicture(twipsRect(8280, 4680, 360, 360));
    CargarEmpleados(session, kind.orden);
}

void EmployeePicker::ActualizarEmpleado(const QString& codigo, const QString& nombre, const QString& cargo) {
    // The texts must follow the order of the columns in setupOf: code, name, position.
    Actualizar({codigo, kIcono, {codigo, nombre, cargo}}, false);
}

void EmployeePicker::CargarEmpleados(Session& session, DatosUsuarios::OrdenEmpleados orden) {
    lista().model().setImages({{kIcono, iconoEmpleado()}});
    db::Recordset rows;
    const db::Status opening = DatosUsuarios::AbrirEmpleadosActivos(session.cnnConexion, orden, rows);
    // The opening status travels with the recordset, so a failed query is left to CargarLista and
    // not tested here.
    CargarLista(opening, rows, QStringLiteral("USU1COD"), [](const db::Recordset&) { return kIcono; });
}

} // namespace dovra
