/*
 * Supplies the cell values and the format of the incidence list when it goes to a sheet, and
 * writes one row of it to a stream. Missing dates and ratings become blank cells instead of zeros
 * or invalid dates. Texts that may span lines lose their breaks first.
 */
#include <incidences/hoja_lista_incidencias.h>

#include <reports/exportar_plantilla.h>
#include <reports/texto_informe.h>
#include <spreadsheet/sheet_stream.h>

namespace dovra::HojaListaIncidencias {
QVariant ValorFecha(const QDate& fecha) {
    return fecha.isValid() ? QVariant(fecha) : QVariant(QString());
}

// Ratings start at 1, so 0 means not rated and shows as an empty text.
QVariant ValorValoracion(qint16 valoracion) {
    return valoracion > 0 ? QVariant(int(valoracion)) : QVariant(QString());
}

QString EnCelda(const QString& texto) {
    return reports::QuitarSaltosLinea(reports::NormalizarSaltos(texto));
}

reports::OrigenLista::FormatoHoja Formato(const std::array<const char*, 14>& cabeceras) {
    reports::OrigenLista::FormatoHoja formato;
    for (const char* cabecera : cabeceras) {
        formato.cabeceras << QString::fromUtf8(cabecera);
    }
    // The range K:M gets a fixed width of 30; in EscribirFila these are columns 11 to 13:
    // description, solution and class.
    formato.anchos = {{QStringLiteral("K:M"), 30}};
    return formato;
}

// Columns count from 1 here. Cells are written by type, texts first, then numbers, then dates, and
// the first failure ends the row and is returned.
ErrorInfo EscribirFila(spreadsheet::SheetStream& hoja, int numero, const Fila& fila) {
    const std::array<std::pair<int, QString>, 8> textos{{
        {1, fila.codigo},
        {3, fila.origen},
        {4, fila.detector},
        {10, fila.tipo},
        {11, EnCelda(fila.descripcion)},
        {12, EnCelda(fila.solucion)},
        {13, fila.clase},
        {14, fila.registrador},
    }};
    for (const auto& [columna, texto] : textos) {
        if (ErrorInfo error = reports::ErrorDeHoja(hoja.setText({numero, columna}, texto)); !error.ok()) {
            return error;
        }
    }
    for (const auto& [columna, valor] :
         {std::pair{5, fila.gravedad}, {6, fila.valoracionResponsable}, {8, fila.valoracionGerente}}) {
        // A zero is skipped, which leaves the cell empty.
        if (valor != 0) {
            if (ErrorInfo error = reports::ErrorDeHoja(hoja.setNumber({numero, columna}, valor));
                !error.ok()) {
                return error;
            }
        }
    }
    for (const auto& [columna, fecha] :
         {std::pair{2, fila.fecha}, {7, fila.fechaResponsable}, {9, fila.fechaGerente}}) {
        if (fecha.isValid()) {
            if (ErrorInfo error = reports::ErrorDeHoja(hoja.setDate({numero, columna}, fecha)); !error.ok()) {
                return error;
            }
        }
    }
    return {};
}

} // namespace dovra::HojaListaIncidencias
