/*
 * Dialog that gathers the filter for a message search: folder, sender, recipient and two date
 * ranges. The constructor builds the controls, fills the folder list as an indented tree and loads
 * the users into both person lists. Aceptar copies the choices into eleccion_ and closes the
 * dialog as accepted; the search itself is not run here. Database failures while filling the lists
 * are shown, but the dialog still opens with what was read.
 */
#include <messaging/buscar_mensajes.h>

#include <messaging/datos_carpetas.h>
#include <messaging/imagenes_mensajeria.h>
#include <messaging/mensajes.h>

#include <access/usuarios_sel.h>
#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/optional_date_edit.h>
#include <foundation/picture_button.h>
#include <foundation/program.h>
#include <foundation/prompts.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>

namespace dovra::Mensajeria {
namespace {

// An invalid date stands for a field left blank and becomes a range without that limit.
std::optional<QDate> Dia(const OptionalDateEdit* fecha) {
    const QDate dia = fecha->date();
    return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
}

// The user's folders depth first, each followed by its subfolders, indented two blanks a level.
void AnadirSubcarpetas(QComboBox& lista, const std::vector<Carpeta>& carpetas, qint32 padre, int sangria,
                       QSet<qint32>& vistas) {
    // vistas makes each folder appear once and ends the recursion when parents form a loop. A call
    // scans the whole list for the children of padre, where 0 is the top level.
    for (const Carpeta& carpeta : carpetas) {
        if (carpeta.padre == padre && !vistas.contains(carpeta.codigo)) {
            vistas.insert(carpeta.codigo);
            lista.addItem(ImagenesMensajeria::Fila(QStringLiteral("CARPETAC")),
                          QString(sangria, QLatin1Char(' ')) + carpeta.nombre,
                          QStringLiteral("C%1").arg(carpeta.codigo));
            AnadirSubcarpetas(lista, carpetas, carpeta.codigo, sangria + 2, vistas);
        }
    }
}

} // namespace

BuscarMensajes::BuscarMensajes(Session& session, Mensajes* buzon)
    : WindowBase({.name = QStringLiteral("BuscarMensajes"),
                  .caption = QStringLiteral("Buscar mensajes"),
                  .widthTwips = 7800,
                  .heightTwips = 4200,
                  .helpKey = QStringLiteral("MEN_ENV"),
                  .modal = true},
                 buzon) {
    addTitleBand(QStringLiteral("Buscar mensajes"), ImagenesMensajeria::Titulo("buscar"));
    addHelpPicture();
    // The label is owned by the dialog; only text and position vary, width and height are common
    // to all.
    const auto etiqueta = [this](const QString& texto, int x, int y) {
        auto* rotulo = new QLabel(texto, this);
        rotulo->setGeometry(twipsRect(x, y, 1590, 285));
    };
    // The fields start where "Enviados desde" ends with today's fonts; their right edges stay.
    constexpr int kCampos = 1860;
    etiqueta(QStringLiteral("Carpeta"), 240, 1080);
    icmCarpetas = new QComboBox(this);
    icmCarpetas->setObjectName(QStringLiteral("icmCarpetas"));
    icmCarpetas->setGeometry(twipsRect(kCampos, 1080, 3900, 315));
    etiqueta(QStringLiteral("De"), 240, 1560);
    cmbDe = new QComboBox(this);
    cmbDe->setObjectName(QStringLiteral("cmbDe"));
    // Ends at 5400, leaving 60 twips before the list picture at 5460; that one ends at 5760, level
    // with the folder list above.
    cmbDe->setGeometry(twipsRect(kCampos, 1560, 3540, 315));
    etiqueta(QStringLiteral("Para"), 240, 2040);
    cmbPara = new QComboBox(this);
    cmbPara->setObjectName(QStringLiteral("cmbPara"));
    cmbPara->setGeometry(twipsRect(kCampos, 2040, 3540, 315));
    auto* imgDe =
        addPictureButton(*this, QStringLiteral("imgDe"), ImagenesMensajeria::Boton("listado"),
                         QStringLiteral(" Ir a listado de selección "), twipsRect(5460, 1560, 300, 315));
    auto* imgPara =
        addPictureButton(*this, QStringLiteral("imgPara"), ImagenesMensajeria::Boton("listado"),
                         QStringLiteral(" Ir a listado de selección "), twipsRect(5460, 2040, 300, 315));
    etiqueta(QStringLiteral("Enviados desde"), 240, 2520);
    dtpEnviadoD = new OptionalDateEdit(this, QStringLiteral("dtpEnviadoD"));
    dtpEnviadoD->setGeometry(twipsRect(kCampos, 2520, 1890, 315));
    etiqueta(QStringLiteral("hasta"), 3780, 2520);
    dtpEnviadoH = new OptionalDateEdit(this, QStringLiteral("dtpEnviadoH"));
    dtpEnviadoH->setGeometry(twipsRect(4380, 2520, 1800, 315));
    etiqueta(QStringLiteral("Leidos desde"), 240, 3000);
    dtpLeidoD = new OptionalDateEdit(this, QStringLiteral("dtpLeidoD"));
    dtpLeidoD->setGeometry(twipsRect(kCampos, 3000, 1890, 315));
    etiqueta(QStringLiteral("hasta"), 3780, 3000);
    dtpLeidoH = new OptionalDateEdit(this, QStringLiteral("dtpLeidoH"));
    dtpLeidoH->setGeometry(twipsRect(4380, 3000, 1800, 315));
    BotAceptar = addPictureButton(*this, QStringLiteral("BotAceptar"), ImagenesMensajeria::Boton("buscar"),
                                  QStringLiteral(" Iniciar la búsqueda con el filtro introducido "),
                                  twipsRect(6240, 1080, 1335, 375));
    BotCancelar =
        addPictureButton(*this, QStringLiteral("BotCancelar"), ImagenesMensajeria::Boton("cancelar"),
                         QStringLiteral(" Cancelar búsqueda "), twipsRect(6240, 1560, 1335, 375));

    // The fixed entries go first and this one must stay at index 0, because it is the fallback
    // selection further down.
    icmCarpetas->addItem(ImagenesMensajeria::Fila(QStringLiteral("NORVO")), program::name(),
                         QLatin1String(kRaiz));
    icmCarpetas->addItem(ImagenesMensajeria::Fila(QStringLiteral("RECIBIDOS")), QStringLiteral("  Recibidos"),
                         QLatin1String(kRecibidos));
    icmCarpetas->addItem(ImagenesMensajeria::Fila(QStringLiteral("ENVIADOS")), QStringLiteral("  Enviados"),
                         QLatin1String(kEnviados));
    icmCarpetas->addItem(ImagenesMensajeria::Fila(QStringLiteral("BORRADOS")), QStringLiteral("  Borrados"),
                         QLatin1String(kBorrados));
    std::vector<Carpeta> carpetas;
    // A failure is reported only after the list is complete, so the folders read before it are
    // still offered.
    db::Status status = CargarCarpetas(session.cnnConexion, session.strUsuario, carpetas);
    QSet<qint32> vistas;
    AnadirSubcarpetas(*icmCarpetas, carpetas, 0, 4, vistas);
    // A folder whose parent is gone is offered at the top level.
    for (const Carpeta& carpeta : carpetas) {
        // This also reaches folders whose parents form a loop. If 5 hangs from 6 and 6 from 5, the
        // first one in the list goes to the top level and the other is indented under it.
        if (!vistas.contains(carpeta.codigo)) {
            vistas.insert(carpeta.codigo);
            icmCarpetas->addItem(ImagenesMensajeria::Fila(QStringLiteral("CARPETAC")),
                                 QStringLiteral("    ") + carpeta.nombre,
                                 QStringLiteral("C%1").arg(carpeta.codigo));
            AnadirSubcarpetas(*icmCarpetas, carpetas, carpeta.codigo, 6, vistas);
        }
    }
    // Starts on the folder open in the mailbox. findData gives -1 for one that isn't listed, which
    // max turns into the first entry.
    icmCarpetas->setCurrentIndex(
        std::max(0, icmCarpetas->findData(buzon ? buzon->carpetaSeleccionada() : QString())));
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al construir la "
                           "lista de carpetas. Compruebe la conexión con la base de datos."),
            status);
    }
    CargarUsuarios(session);
    // session is captured by reference, so it must live as long as the dialog.
    connect(imgDe, &QPushButton::clicked, this, [this, &session] { SeleccionarUsuario(session, cmbDe); });
    connect(imgPara, &QPushButton::clicked, this, [this, &session] { SeleccionarUsuario(session, cmbPara); });
    connect(BotAceptar, &QPushButton::clicked, this, &BuscarMensajes::Aceptar);
    connect(BotCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills both lists from a single query, so they hold the same users in the same order. There is no
// filter on the users: those who can no longer use the mail can still be searched for.
void BuscarMensajes::CargarUsuarios(Session& session) {
    for (QComboBox* lista : {cmbDe, cmbPara}) {
        // Goes in first and so is the initial selection; its empty code means that this person
        // doesn't restrict the search.
        lista->addItem(QStringLiteral("Todos"), QString());
    }
    db::Recordset usuarios;
    db::Status status = usuarios.open(session.cnnConexion,
                                      QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU ORDER BY USUCNOM"));
    // A failed moveNext ends the loop with its status kept for the message below; users already
    // added stay in the lists.
    for (; status.ok() && !usuarios.eof(); status = usuarios.moveNext()) {
        for (QComboBox* lista : {cmbDe, cmbPara}) {
            lista->addItem(usuarios.value(1).toString(), usuarios.value(0).toString());
        }
    }
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al construir la "
                           "lista de usuarios. Compruebe la conexión con la base de datos."),
            status);
    }
}

// Selects in lista the user chosen in the picker. Cancelling, or choosing a user the list doesn't
// hold, leaves the selection as it was.
void BuscarMensajes::SeleccionarUsuario(Session& session, QComboBox* lista) {
    UsuariosSel picker(session, this);
    showModal(picker);
    if (const auto& elegido = picker.picked()) {
        // findData compares with case, so the picker's code has to be written exactly as ACCUSU
        // gave it to CargarUsuarios.
        const int posicion = lista->findData(elegido->code);
        if (posicion >= 0) {
            lista->setCurrentIndex(posicion);
        }
    }
}

void BuscarMensajes::Aceptar() {
    // Filled by position: folder, sender, recipient, sent from and to, read from and to.
    // Neighbouring values share a type, so swapping two would still compile and would search by
    // the wrong field.
    eleccion_ = Eleccion{icmCarpetas->currentData().toString(),
                         {cmbDe->currentData().toString(), cmbPara->currentData().toString(),
                          Dia(dtpEnviadoD), Dia(dtpEnviadoH), Dia(dtpLeidoD), Dia(dtpLeidoH)}};
    // eleccion_ is set before this, so whoever resumes after the dialog closes finds it filled;
    // cancelling never assigns it.
    accept();
}

} // namespace dovra::Mensajeria
