/*
 * Reads a suggestion back from the cells that HojaAlta names, so a change of that layout changes
 * what is read here. Nothing is validated.
 */
#include <suggestions/lectura_hoja.h>

#include <suggestions/exportacion_alta.h>

#include <spreadsheet/cell_address.h>
#include <spreadsheet/worksheet.h>

namespace dovra {
namespace {

// direccion has to be a well-formed address such as "E2", because the parsed position is used at
// once.
QString texto(const spreadsheet::Worksheet& hoja, const char* direccion) {
    return hoja.text(*spreadsheet::CellPosition::parse(QLatin1String(direccion)));
}

} // namespace

SugerenciaImportada LeerHojaSugerencia(const spreadsheet::Worksheet& hoja) {
    SugerenciaImportada leida;
    const spreadsheet::CellValue fecha =
        hoja.value(*spreadsheet::CellPosition::parse(QLatin1String(HojaAlta::kFecha)));
    // A date typed as text counts as well as a date cell; any other kind leaves fecha unset.
    if (fecha.kind == spreadsheet::CellKind::Date || fecha.kind == spreadsheet::CellKind::Text) {
        leida.fecha = FechaDeTexto(fecha.text);
    }
    leida.autor = texto(hoja, HojaAlta::kAutor);
    leida.destinatario1 = texto(hoja, HojaAlta::kDestinatario1);
    leida.destinatario2 = texto(hoja, HojaAlta::kDestinatario2);
    leida.destinatario3 = texto(hoja, HojaAlta::kDestinatario3);
    leida.descripcion = texto(hoja, HojaAlta::kDescripcion);
    return leida;
}

} // namespace dovra
