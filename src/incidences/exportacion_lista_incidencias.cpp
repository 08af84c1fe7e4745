/*
 * Gives the exports of incident lists a printable name for a kind and the set of marks they can
 * use.
 */
#include <incidences/exportacion_lista_incidencias.h>

#include <foundation/lookups.h>

namespace dovra {

// Kinds outside 0 to 3 are named as kind 0, so -1 or 4 gives the same name as 0.
QString NombreTipoExportado(qint16 tipo) {
    return Consultas::NombreTipoIncidencia(tipo >= 0 && tipo <= 3 ? tipo : qint16(0));
}

// The marks come out in the order written in the loop.
QList<reports::OrigenLista::Marca> MarcasIncidencia() {
    QList<reports::OrigenLista::Marca> marcas;
    for (const char* marca : {"[CÓDIGO]", "[FECHA]", "[NTIPO]", "[CTIPO]", "[GRAVEDAD]", "[VALR]", "[VALG]",
                              "[VALD]", "[FECHA VALR]", "[FECHA VALG]", "[FECHA VALD]", "[ORIGEN]",
                              "[DETECTOR]", "[DESCRIPCIÓN]", "[SOLUCIÓN]"}) {
        const QString texto = QString::fromUtf8(marca);
        marcas.append(
            {texto, texto == QLatin1String("[DESCRIPCIÓN]") || texto == QLatin1String("[SOLUCIÓN]")});
    }
    return marcas;
}

} // namespace dovra
