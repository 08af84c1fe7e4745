/*
 * Gives the wording of the error messages about corrective actions, one function for each text.
 */
#include <nonconformities/accion_correctiva_mensajes.h>

namespace dovra::MensajesAccionCorrectiva {

QString ErrorImpresion() {
    return QStringLiteral("Error de impresión. Se ha producido un error al imprimir la acción correctiva. "
                          "Compruebe que la impresora está conectada.");
}

QString ErrorAsignar() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al asignar valores a los campos.");
}

QString ErrorDecisores() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al construir la lista de decisores.");
}

// NuevaAccion shows this when the list is full. The text names no figure, so it stays true if the
// limit changes.
QString MaximoAcciones() {
    return QStringLiteral("Ha superado el número máximo de acciones correctivas que soporta el sistema.");
}

} // namespace dovra::MensajesAccionCorrectiva
