#pragma once

#include <spreadsheet/status.h>
#include <spreadsheet/worksheet.h>

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The sheet every Excel import reads: sheet "Hoja1" of the chosen workbook, headings in row 1, one
// record a row from row 2 down to the first row whose column A is empty.
namespace dovra::reports {

// One record of the sheet: its row number and the values of its columns A onwards.
struct FilaHoja {
    int numero = 0;
    QList<spreadsheet::CellValue> celdas;
};

// Reads the records of the workbook at ruta (.xlsx and the other current formats, and 97-2003 .xls and
// .xlt), each with `columnas` cells, all at once. paso runs once for every row read, the closing one
// with an empty column A included. Fails when the file cannot be read or has no sheet "Hoja1".
spreadsheet::Result<std::vector<FilaHoja>> LeerHojaImportacion(const QString& ruta, int columnas,
                                                               const std::function<void()>& paso);
// The same, for a sheet whose reading ends at the first row whose cells (columns A onwards) fin takes for
// the end, instead of at an empty column A.
spreadsheet::Result<std::vector<FilaHoja>>
LeerHojaImportacion(const QString& ruta, int columnas, const std::function<void()>& paso,
                    const std::function<bool(const QList<spreadsheet::CellValue>&)>& fin);

// The text of a record's column (from 0), cut to its first `ancho` characters.
QString TextoDeCelda(const FilaHoja& fila, int columna, int ancho);
// The date of a record's column: a date cell (its text is always day, month and year), or a text holding a
// date in the system's date order; a time of day after it is dropped. Null when it holds none.
QDate FechaDeCelda(const FilaHoja& fila, int columna);

// The date a text shows, written day first ("14/12/2026", "1/2/26", "5-6-2024") or in ISO form, a time
// after it dropped; never by the desktop's locale. Nothing when it holds none.
std::optional<QDate> FechaDeTexto(const QString& texto);
// The date of a date cell, or of a text cell as FechaDeTexto reads it; nothing for any other cell.
std::optional<QDate> FechaDiaPrimero(const spreadsheet::CellValue& celda);

} // namespace dovra::reports
