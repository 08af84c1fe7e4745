#include <suggestions/lectura_hoja.h>

#include <suggestions/exportacion_alta.h>

#include <spreadsheet/cell_address.h>
#include <spreadsheet/worksheet.h>

namespace dovra {
namespace {

QString texto(const spreadsheet::Worksheet& hoja, const char* direccion) {
    return hoja.text(*spreadsheet::CellPosition::parse(QLatin1String(direccion)));
}

} // namespace

std::optional<QDate> FechaDeTexto(const QString& texto) {
    const QString dia = texto.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const char* formato : {"d/M/yyyy", "d-M-yyyy", "d.M.yyyy", "yyyy-MM-dd", "d/M/yy"}) {
        QDate fecha = QDate::fromString(dia, QLatin1String(formato));
        if (fecha.isValid()) {
            if (fecha.year() < 1930 && QLatin1String(formato).endsWith(QLatin1String("/yy"))) {
                fecha = fecha.addYears(100);
            }
            return fecha;
        }
    }
    return std::nullopt;
}

SugerenciaImportada LeerHojaSugerencia(const spreadsheet::Worksheet& hoja) {
    SugerenciaImportada leida;
    const spreadsheet::CellValue fecha =
        hoja.value(*spreadsheet::CellPosition::parse(QLatin1String(HojaAlta::kFecha)));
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
