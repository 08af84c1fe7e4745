/*
 * Holds the Spanish texts a user reads while an incident is being registered: fields left unfilled
 * or a wrong date, then database, printing and export failures. Each function takes no argument
 * and keeps no state, so the texts can be asked for in any order and the checks that choose one
 * stay with the caller.
 */
#include <incidences/mensajes_alta_incidencia.h>

#include <foundation/database_texts.h>

namespace dovra::MensajesAltaIncidencia {

// The wording refuses only a date later than today, so a check that shows it has to let today
// through.
QString FechaFutura() {
    return QStringLiteral(
        "La fecha de alta no puede ser mayor que la fecha actual. Por favor, introduzca una "
        "fecha válida.");
}

QString SinOrigen() {
    return QStringLiteral("No ha seleccionado el origen de la incidencia. Por favor, seleccione el origen.");
}

QString SinGravedad() {
    return QStringLiteral(
        "No ha seleccionado la gravedad de la incidencia. Por favor, seleccione la gravedad.");
}

QString SinDescripcion() {
    return QStringLiteral("No ha introducido la descripción de la incidencia. Por favor, introduzca la "
                          "descripción de la incidencia.");
}

QString SinSolucion() {
    return QStringLiteral(
        "No ha introducido la solución inmediata. Por favor, introduzca la solución inmediata.");
}

// Taken from the shared database texts instead of being written here, so a change to
// formLoadFailure also changes what this form shows.
QString ErrorCarga() {
    return DatabaseTexts::formLoadFailure();
}

QString ErrorDetectores() {
    return QStringLiteral("Error de base de datos. Se ha producido al construir la lista de detectores. "
                          "Compruebe la conexión con la base de datos.");
}

QString ErrorOrigenes() {
    return QStringLiteral("Error de base de datos. Se ha producido al construir la lista de origen. "
                          "Compruebe la conexión con la base de datos.");
}

QString ErrorGrabar() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al intentar grabar la incidencia. "
        "Compruebe la conexión con la base de datos.");
}

QString ErrorCodigoOrigen() {
    return QStringLiteral("Error de base de datos. Se ha producido un error al obtener el código del origen. "
                          "Compruebe la conexión con la base datos.");
}

QString ErrorImpresion() {
    return QStringLiteral("Error de impresión. Se ha producido un error al imprimir la incidencia.");
}

QString ErrorExportar() {
    return QStringLiteral("Error indefinido. Se ha producido un error al exportar la incidencia.");
}

} // namespace dovra::MensajesAltaIncidencia
