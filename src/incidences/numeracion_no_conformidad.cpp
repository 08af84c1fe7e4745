/*
 * Decides whether an incident takes, loses or keeps its number.
 */
#include <incidences/numeracion_no_conformidad.h>

namespace dovra::NumeracionNoConformidad {

QString Contador() {
    return QStringLiteral("KALINC_NOC");
}

// With number 0, a 4 calls siguiente; a 3 turns 12 into 0; a 5 keeps 12.
Numero Aplicar(int valoracionResponsable, qint32 numeroActual, const SiguienteNumero& siguiente) {
    if (valoracionResponsable > 3 && numeroActual == 0) {
        return siguiente();
    }
    if (valoracionResponsable <= 3 && numeroActual > 0) {
        return 0;
    }
    return numeroActual;
}

} // namespace dovra::NumeracionNoConformidad
