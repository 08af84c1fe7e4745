/*
 * Reads the rows of sheet "Hoja1" into memory until a stop test says the data has ended, and turns
 * single cells into text or dates. The reader returns either all the rows or a failure status; the
 * helpers then work on those rows by zero-based column.
 */
#include <reports/importar_hoja.h>

#include <foundation/general.h>
#include <spreadsheet/workbook.h>

namespace dovra::reports {

spreadsheet::Result<std::vector<FilaHoja>> LeerHojaImportacion(const QString& ruta, int columnas,
                                                               const std::function<void()>& paso) {
    // The default stop test ends at the first row whose first cell has no text, so a gap in that
    // column cuts off the rows below it.
    return LeerHojaImportacion(ruta, columnas, paso, [](const QList<spreadsheet::CellValue>& celdas) {
        return celdas.value(0).text.isEmpty();
    });
}

spreadsheet::Result<std::vector<FilaHoja>>
LeerHojaImportacion(const QString& ruta, int columnas, const std::function<void()>& paso,
                    const std::function<bool(const QList<spreadsheet::CellValue>&)>& fin) {
    spreadsheet::Result<spreadsheet::Workbook> libro = spreadsheet::Workbook::open(ruta);
    if (!libro.ok()) {
        return libro.status();
    }
    const spreadsheet::Worksheet* hoja = libro->sheet(QStringLiteral("Hoja1"));
    if (!hoja) {
        return spreadsheet::Status::failure(QStringLiteral("El libro no tiene ninguna hoja \"Hoja1\"."));
    }
    std::vector<FilaHoja> filas;
    // Row 1 is skipped. The loop has no upper bound, so it relies on fin becoming true; paso also
    // runs for the row that ends it, one call more than the rows returned.
    for (int fila = 2;; ++fila) {
        if (paso) {
            paso();
        }
        FilaHoja leida{fila, {}};
        leida.celdas.reserve(columnas);
        for (int columna = 1; columna <= columnas; ++columna) {
            leida.celdas << hoja->value({fila, columna});
        }
        if (fin(leida.celdas)) {
            break;
        }
        filas.push_back(std::move(leida));
    }
    return filas;
}

// Column 0 here is sheet column 1. A column past those read gives empty text.
QString TextoDeCelda(const FilaHoja& fila, int columna, int ancho) {
    return fila.celdas.value(columna).text.left(ancho);
}

QDate FechaDeCelda(const FilaHoja& fila, int columna) {
    const spreadsheet::CellValue& celda = fila.celdas.value(columna);
    const QString dia = celda.text.trimmed().section(QLatin1Char(' '), 0, 0);
    if (celda.kind == spreadsheet::CellKind::Date) {
        return QDate::fromString(dia, QStringLiteral("d/M/yyyy"));
    }
    return General::LeerFecha(dia);
}

std::optional<QDate> FechaDeTexto(const QString& texto) {
    const QString dia = texto.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const char* formato : {"d/M/yyyy", "d-M-yyyy", "d.M.yyyy", "yyyy-MM-dd", "d/M/yy"}) {
        QDate fecha = QDate::fromString(dia, QLatin1String(formato));
        if (fecha.isValid()) {
            // Qt reads two-digit years as 19yy: "5/3/24" becomes 1924 and then 2024, while
            // "5/3/30" stays 1930. A year typed in full, such as 1925, matched an earlier format
            // and is kept.
            if (fecha.year() < 1930 && QLatin1String(formato).endsWith(QLatin1String("/yy"))) {
                fecha = fecha.addYears(100);
            }
            return fecha;
        }
    }
    return std::nullopt;
}

std::optional<QDate> FechaDiaPrimero(const spreadsheet::CellValue& celda) {
    if (celda.kind != spreadsheet::CellKind::Date && celda.kind != spreadsheet::CellKind::Text) {
        return std::nullopt;
    }
    return FechaDeTexto(celda.text);
}

} // namespace dovra::reports
