#pragma once

#include <spreadsheet/status.h>
#include <spreadsheet/worksheet.h>

#include <QString>
#include <QStringList>
#include <QVariant>

// The markers of export templates: bracketed texts such as "[CÓDIGO]" that a user types in a workbook
// where the exported data is to go. Markers are found as part of a cell's text, without regard to case.
namespace dovra::reports {

// The sheet an export fills, with what the marker searches rely on: the selected area, its active cell
// and the marker of the last search, which the next search goes on with.
class HojaExcel {
public:
    explicit HojaExcel(spreadsheet::Worksheet& hoja) : hoja_(hoja) {}

    spreadsheet::Worksheet& hoja() { return hoja_; }
    QString seleccion = QStringLiteral("A1");
    spreadsheet::CellPosition celdaActiva;
    QString ultimaMarca;

private:
    spreadsheet::Worksheet& hoja_;
};

// The areas the searches and the whole-sheet replacements cover.
inline const QString kAreaBusqueda = QStringLiteral("A1:FF100");
inline const QString kAreaReemplazo = QStringLiteral("A1:IV100");

// Selects the search area and finds the marker behind A1 (A1 itself is reached last); the cell found
// becomes the active cell.
bool BuscarMarca(HojaExcel& hoja, const QString& marca);
// Goes on with the last search behind the active cell: true only when the cell found lies further on
// (a higher row or column), which it then makes active; false once the search has wrapped around.
bool BuscarSiguienteMarca(HojaExcel& hoja);

// The band of an export: its row is the row of the first cell found of the first marker of the list
// that the sheet holds; its columns span every cell found of every marker. Without any marker both
// columns are empty and the row is 0. At most 101 cells of one marker are looked at.
void LocalizarCamposPlantilla(HojaExcel& hoja, const QStringList& strMarcas, QString& columnaPrimera,
                              QString& columnaUltima, qint32& filaBanda);

QString LetraColumna(int columna);
// Whether column a lies left (right) of column b, both given by their letters.
bool ColumnaMenor(const QString& a, const QString& b);
bool ColumnaMayor(const QString& a, const QString& b);

// Values of markers: a number (any integer or floating type) or a date (QDate) that fills a whole cell is
// written as a number or a date, so the spreadsheet can compute with it; any other value, and a number or
// date inside a longer text ("14/12/2026", "1234,5"), is written as text. Data never becomes a formula.

// Replaces every occurrence of the marker inside the cells of the whole-sheet area (or of rango) by
// valor, keeping the text around it. A marker inside a formula turns the cell into the text it showed,
// with the marker replaced.
spreadsheet::Status ReemplazarMarca(HojaExcel& hoja, const QString& marca, const QVariant& valor);
spreadsheet::Status ReemplazarMarcaEnRango(HojaExcel& hoja, const QString& marca, const QVariant& valor,
                                           const QString& rango);

// Gives every cell that holds the marker the whole value. Each cell is written once, so a text that
// holds the marker itself does not make the filling start again.
spreadsheet::Status EstablecerFormulaMarca(HojaExcel& hoja, const QString& marca, const QVariant& valor);
spreadsheet::Status EstablecerFormulaMarcaEnRango(HojaExcel& hoja, const QString& marca,
                                                  const QVariant& valor, const QString& rango);

} // namespace dovra::reports
