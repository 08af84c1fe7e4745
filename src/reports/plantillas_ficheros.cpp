// Template files: adding one from disk and opening one for editing in the desktop's program.
#include <db/recordset.h>
#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/key_counters.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <reports/plantilla_ficheros.h>
#include <reports/plantillas.h>

#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace dovra::reports {

namespace {

const QString kErrorNueva =
    QStringLiteral("Error inesperado. Se ha producido un error al guardar la nueva plantilla.");
const QString kErrorEdicion =
    QStringLiteral("Error inesperado. Se ha producido un error al intentar editar la plantilla.");

// Wraps a failure that did not come from the database in the same type, so the error dialogs can
// show both alike.
ErrorInfo fallo(const QString& descripcion) {
    return ErrorInfo(db::errors::kUnspecified, descripcion, QStringLiteral("Dovra.Plantillas"));
}

// The whole file the user chose, or why it cannot be a template.
bool leerFichero(const QString& ruta, QByteArray& contenido, ErrorInfo& error) {
    const QFileInfo fichero(ruta);
    // Checked before the file is touched, because NuevaPlantilla takes the template's name and
    // kind from the file name.
    if (!fichero.fileName().contains(u'.')) {
        error = fallo(QStringLiteral("El nombre del fichero %1 no tiene extensión.").arg(fichero.fileName()));
        return false;
    }
    QFile lectura(ruta);
    // A folder or a missing path is refused before any attempt to open it.
    if (!fichero.isFile() || !lectura.open(QIODevice::ReadOnly)) {
        error = fallo(QStringLiteral("No se puede leer el fichero %1: %2").arg(ruta, lectura.errorString()));
        return false;
    }
    contenido = lectura.readAll();
    // readAll returns whatever it got and reports no failure itself; without this check a file cut
    // short by a read error would be stored as if whole.
    if (lectura.error() != QFileDevice::NoError) {
        error = fallo(QStringLiteral("No se puede leer el fichero %1: %2").arg(ruta, lectura.errorString()));
        return false;
    }
    return true;
}

} // namespace

// Expects an export point as the current node, which is the condition EstablecerEstadoBotones sets
// for its button. The file is read and checked before a key is taken or a transaction begun, so a
// bad file leaves the database untouched.
void Plantillas::NuevaPlantilla() {
    const QString ruta = Consultas::SeleccionarFichero(this, FiltroPlantillas(tipoPestana())).trimmed();
    if (ruta.isEmpty()) {
        return;
    }
    // The number follows the module's three characters and the group's three: "PRIABC12" gives 12.
    const qint32 punto = claveNodo().mid(6).toInt();
    db::Recordset fila;
    QByteArray contenido;
    ErrorInfo error;
    if (!leerFichero(ruta, contenido, error)) {
        Ficheros::MostrarErrorRegistro(this, fila, true, kErrorNueva, error);
        return;
    }
    const QString nombre = QFileInfo(ruta).fileName();
    // The kind comes from the chosen file's name, not from the tab, which only shapes the dialog's
    // filter.
    const QString tipo = TipoPlantillaDeFichero(nombre);
    if (EsExcelAntiguo(tipo, contenido)) {
        // Its formats would never reach an export: the file is asked for in the current format.
        Ficheros::MostrarError(
            this, false,
            QStringLiteral("Formato de plantilla no admitido. Las plantillas de Excel 97-2003 (.xls, .xlt) "
                           "perderían al exportar sus formatos, anchos de columna, celdas combinadas y "
                           "fórmulas. Abra el fichero con su hoja de cálculo, guárdelo como libro de Excel "
                           "(.xlsx) o plantilla de Excel (.xltx) y añada ese fichero."));
        return;
    }
    const Conexion::TakenKey clave =
        Conexion::ObtenerClaveTecnica(session_.cnnConexion, QStringLiteral("PLAPLA"));
    if (!clave.ok()) {
        // The counter's own message is tried first; the general one appears only if that call
        // reports that it showed nothing.
        if (!Ficheros::MostrarFalloContador(this, clave.status())) {
            Ficheros::MostrarErrorRegistro(this, fila, true, kErrorNueva, clave.status());
        }
        return;
    }
    // Cuts at the last dot, so "informe.v2.docx" becomes "informe.v2". leerFichero has already
    // made sure there is a dot.
    const QString base = nombre.left(nombre.lastIndexOf(u'.'));

    db::Connection& cnn = conexion();
    db::TransactionGuard transaccion(cnn);
    // Opened on the key just taken, to have a recordset with the right columns for addNew.
    db::Status estado =
        fila.open(cnn,
                  QStringLiteral("SELECT PLA1COD, PLACNOM, PLACNFI, PLACTIP, PLANLON, PLACFIC, FUP2COD "
                                 "FROM PLAPLA WHERE PLA1COD = ?"),
                  {clave.value()}, db::LockType::Optimistic);
    // PLANLON holds the length in bytes of the content stored in PLACFIC, so the two have to be
    // written together.
    const QList<std::pair<QString, QVariant>> valores{
        {QStringLiteral("PLA1COD"), clave.value()},
        {QStringLiteral("PLACNOM"), base},
        {QStringLiteral("PLACNFI"), base},
        {QStringLiteral("PLACTIP"), tipo},
        {QStringLiteral("PLANLON"), qint64(contenido.size())},
        {QStringLiteral("PLACFIC"), contenido},
        {QStringLiteral("FUP2COD"), punto},
    };
    if (estado.ok()) {
        estado = fila.addNew();
    }
    // Each step runs only while the status is good. The first failure skips the remaining columns,
    // the update and the commit, and is the one shown to the user.
    for (const auto& [columna, valor] : valores) {
        if (estado.ok()) {
            estado = fila.setValue(columna, valor);
        }
    }
    if (estado.ok()) {
        estado = fila.update();
    }
    if (estado.ok()) {
        estado = transaccion.commit();
    }
    if (!estado.ok()) {
        Ficheros::MostrarErrorRegistro(this, fila, true, kErrorNueva, estado);
        return;
    }
    CargarListaPlantillas();
}

// Hands a copy of the selected template to edicion_, which opens it under a name built from its
// number, stored name, kind and content.
void Plantillas::AbrirPlantilla() {
    setBusyPointer();
    const int posicion = lvwVista->current();
    // A list with rows can still have no current one, so both the count and the position are
    // checked before a code is read.
    if (lvwVista->count() == 0 || posicion < 0) {
        setDefaultPointer();
        return;
    }
    const qint32 numero = lvwVista->code(posicion).toInt();
    db::Recordset fila;
    const db::Status estado = fila.open(
        conexion(),
        QStringLiteral("SELECT PLA1COD, PLACNFI, PLACTIP, PLANLON, PLACFIC FROM PLAPLA WHERE PLA1COD = ?"),
        {numero});
    if (!estado.ok()) {
        Ficheros::MostrarErrorRegistro(this, fila, true, kErrorEdicion, estado);
        return;
    }
    // The row may have been deleted since the list was loaded; the method then ends without a
    // message.
    if (fila.eof()) {
        setDefaultPointer();
        return;
    }
    const QString tipo = fila.value(QStringLiteral("PLACTIP")).toString();
    const QByteArray contenido = fila.value(QStringLiteral("PLACFIC")).toByteArray();
    const QString fichero =
        NombreCopia(numero, fila.value(QStringLiteral("PLACNFI")).toString(), tipo, contenido);
    QString detalle;
    // The text in detalle is used only for the failure case; a file in use has its own fixed
    // message.
    switch (edicion_.Abrir(numero, fichero, contenido, detalle)) {
    case PlantillasEditadas::Apertura::Abierta:
        // One timer serves all the open copies. Calling start on a running QTimer would restart
        // its interval, so opening another template must leave it alone.
        if (!Timer1->isActive()) {
            Timer1->start();
        }
        setDefaultPointer();
        break;
    case PlantillasEditadas::Apertura::EnUso:
        Ficheros::MostrarError(
            this, false, QStringLiteral("Error de acceso. El fichero ya está abierto o está bloqueado."));
        break;
    case PlantillasEditadas::Apertura::Fallo:
        Ficheros::MostrarErrorRegistro(this, fila, true, kErrorEdicion, fallo(detalle));
        break;
    }
}

} // namespace dovra::reports
