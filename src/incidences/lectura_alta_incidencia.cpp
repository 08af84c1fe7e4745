/*
 * Reads a filled-in incidence entry sheet into an IncidenciaImportada. The single values come from
 * the fixed cells named in CeldasAltaIncidencia and the deciders from a column of names below; the
 * texts are passed on as read, without checks here.
 */
#include <incidences/lectura_alta_incidencia.h>

#include <incidences/exportacion_incidencia.h>

#include <reports/importar_hoja.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/worksheet.h>

namespace dovra {
namespace {

// For constant addresses: the parse result is dereferenced directly, so the address must be well
// formed.
spreadsheet::CellPosition celda(const char* direccion) {
    return *spreadsheet::CellPosition::parse(QLatin1String(direccion));
}

} // namespace

IncidenciaImportada LeerHojaAltaIncidencia(const spreadsheet::Worksheet& hoja) {
    IncidenciaImportada leida;
    leida.fecha = reports::FechaDiaPrimero(hoja.value(celda(CeldasAltaIncidencia::kFecha)));
    leida.detector = hoja.text(celda(CeldasAltaIncidencia::kDetector));
    leida.origen = hoja.text(celda(CeldasAltaIncidencia::kOrigen));
    leida.gravedad = hoja.text(celda(CeldasAltaIncidencia::kGravedad));
    leida.descripcion = hoja.text(celda(CeldasAltaIncidencia::kDescripcion));
    leida.solucion = hoja.text(celda(CeldasAltaIncidencia::kSolucion));
    // Reads down column 1 until the first empty cell, so a name below a gap is not taken.
    for (int fila = CeldasAltaIncidencia::kFilaDecisores;; ++fila) {
        const QString nombre = hoja.text({fila, 1});
        if (nombre.isEmpty()) {
            break;
        }
        leida.decisores << nombre;
    }
    return leida;
}

} // namespace dovra
