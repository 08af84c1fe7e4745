/*
 * Holds the Spanish messages for audit non-conformities, each built by a function without
 * parameters or state. The four for missing values are returned by DatosAuditoria::Validar, which
 * treats an empty string as valid, so none of them may be empty.
 */
#include <nonconformities/datos_auditoria_mensajes.h>

namespace dovra::MensajesAuditoria {

QString SinDetector() {
    return QStringLiteral(
        "No ha introducido el detector de la no conformidad. Por favor, introduzca el detector.");
}

QString SinOrigen() {
    return QStringLiteral(
        "No ha seleccionado el origen de la no conformidad. Por favor, seleccione el origen.");
}

QString SinGravedad() {
    return QStringLiteral(
        "No ha seleccionado la gravedad de la no conformidad. Por favor, seleccione la gravedad.");
}

QString SinDescripcion() {
    return QStringLiteral(
        "No ha introducido la descripción de la no conformidad. Por favor, introduzca la descripción.");
}

// Worded for a failed save; the text names the database connection as the thing to check.
QString ErrorGrabar() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al intentar grabar la no conformidad. "
        "Compruebe la conexión con la base de datos.");
}

QString ErrorImpresion() {
    return QStringLiteral("Error de impresión. Se ha producido un error al imprimir la no conformidad.");
}

// Names the missing permission and sends the user to the administrator.
QString AccesoDenegado() {
    return QStringLiteral(
        "Acceso denegado. No tiene permiso para dar de alta no conformidades de auditoría. Consulte con "
        "el administrador del sistema.");
}

} // namespace dovra::MensajesAuditoria
