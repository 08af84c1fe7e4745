/*
 * Shows a list of employees with check boxes and answers the ticked ones as recipients. The
 * constructor builds the window on PickerBase from setup(), ties the select-all box to it in both
 * directions and loads the rows at once, so MarcarDestinatario can tick earlier choices before the
 * user sees the list. Once the window has closed, destinatarios() gives the ticked rows. Recipient
 * keys carry the kClave prefix outside the list but not inside it, and these two methods convert
 * between the forms.
 */
#include <access/usuarios_sel_mul.h>

#include <access/destinatarios.h>
#include <db/recordset.h>
#include <foundation/pictures.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QCheckBox>

namespace dovra {
namespace {

const QString kIcono = QStringLiteral("ICONO");
const QString kClave = QStringLiteral("C");

PickerSetup setup() {
    PickerSetup setup;
    setup.name = QStringLiteral("UsuariosSelMul");
    setup.caption = QStringLiteral("Selección de empleados");
    setup.title = QStringLiteral("Listado de empleados");
    setup.titlePicture = QPixmap(picturePath(QStringLiteral("access"), QStringLiteral("titulo_usuarios")));
    setup.widthTwips = 8490;
    setup.heightTwips = 5025;
    setup.helpKey = QStringLiteral("MEN_ENV");
    setup.listTwips = QRect(600, 840, 6135, 3735);
    setup.columns = {{QStringLiteral("Código"), QStringLiteral("USU1COD"), 1570},
                     {QStringLiteral("Nombre"), QStringLiteral("USUCNOM"), 4190}};
    setup.checkBoxes = true;
    setup.acceptCaption = QStringLiteral("Seleccionar");
    return setup;
}

QIcon iconoDestinatario() {
    const QString carpeta = QStringLiteral("access");
    QIcon icono = pictureIcon(carpeta, QStringLiteral("filas/DESTINATARIO_16"));
    icono.addFile(picturePath(carpeta, QStringLiteral("filas/DESTINATARIO_32")), QSize(32, 32));
    return icono;
}

} // namespace

UsuariosSelMul::UsuariosSelMul(Session& session, QWidget* owner) : PickerBase(owner, setup()) {
    chkTodos = new QCheckBox(QStringLiteral("Seleccionar todos los empleados"), this);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    chkTodos->setGeometry(twipsRect(600, 4570, 6135, 255));
    // clicked, unlike toggled, comes only from the user: the command's own setting of the box starts
    // nothing.
    connect(chkTodos, &QCheckBox::clicked, this, &PickerBase::toggleAllChecks);
    connect(this, &PickerBase::allChecksToggled, chkTodos, &QCheckBox::setChecked);
    addHelpPicture(twipsRect(8010, 4560, 360, 360));
    CargarUsuarios(session);
}

void UsuariosSelMul::CargarUsuarios(Session& session) {
    lista().model().setImages({{kIcono, iconoDestinatario()}});
    db::Recordset rows;
    CargarLista(DatosUsuarios::AbrirDestinatarios(session.cnnConexion, session.strUsuario, rows), rows,
                QStringLiteral("USU1COD"), [](const db::Recordset&) { return kIcono; });
}

// Ticks the row of one recipient key: "C12" loses its prefix and the row with code "12" is looked
// up. A key without the prefix, or one whose employee is not in the list, is ignored without
// notice.
void UsuariosSelMul::MarcarDestinatario(const QString& clave) {
    if (!clave.startsWith(kClave)) {
        return;
    }
    if (const int position = lista().position(clave.mid(kClave.size())); position >= 0) {
        lista().setChecked(position, true);
    }
}

// An empty list is a different answer from no value, which means that the window was not accepted.
std::optional<QList<Destinatario>> UsuariosSelMul::destinatarios() const {
    if (result() != Accepted) {
        return std::nullopt;
    }
    QList<Destinatario> elegidos;
    for (const PickedRow& row : pickedRows()) {
        elegidos << Destinatario{kClave + row.code, row.name, kIcono};
    }
    return elegidos;
}

} // namespace dovra
