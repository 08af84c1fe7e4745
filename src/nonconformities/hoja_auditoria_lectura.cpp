/*
 * Reads an audit non-conformity back from the value cells of the plain sheet, the date through a
 * day-first conversion and the rest as text.
 */
#include <nonconformities/hoja_auditoria_lectura.h>

#include <nonconformities/hoja_auditoria_exportacion.h>

#include <reports/importar_hoja.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/worksheet.h>

namespace dovra {

NoConformidadLeida LeerHojaAuditoria(const spreadsheet::Worksheet& hoja) {
    const auto texto = [&hoja](const char* direccion) {
        // The parse result is dereferenced directly, so each address passed must be a well-formed
        // cell name such as "E2".
        return hoja.text(*spreadsheet::CellPosition::parse(QLatin1String(direccion)));
    };
    return {reports::FechaDiaPrimero(
                hoja.value(*spreadsheet::CellPosition::parse(QLatin1String(CeldasAuditoria::kFecha)))),
            texto(CeldasAuditoria::kDetector), texto(CeldasAuditoria::kOrigen),
            texto(CeldasAuditoria::kGravedad), texto(CeldasAuditoria::kDescripcion)};
}

} // namespace dovra
