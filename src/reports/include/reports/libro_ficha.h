#pragma once

#include <foundation/error_info.h>
#include <spreadsheet/workbook.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QComboBox;
class QWidget;

// The workbook of one record: the plain sheet a record window exports (a label above each value) and the
// reading of the window's fields back from its sheet "Hoja1".
namespace dovra::reports {

// Writes a label as text at celdaEtiqueta ("A1") and its value at celdaValor: a QDate as a date, anything
// else as text, never as a formula.
ErrorInfo EscribirParFicha(spreadsheet::Worksheet& hoja, const char* celdaEtiqueta, const QString& etiqueta,
                           const char* celdaValor, const QVariant& valor);
// The plain sheet's formats: columns A to E and their rows fitted to the contents, column A 30 wide, the
// label cells filled with colour index 37.
ErrorInfo FormatearHojaFicha(spreadsheet::Worksheet& hoja, const QStringList& celdasEtiqueta);

// Asks for the workbook (the Excel formats, current ones first) and reads it whole, the 97-2003 .xls and
// .xlt included. No file chosen answers nothing; so does a workbook that cannot be read or has no sheet
// "Hoja1", which is told over ventana: the window then changes nothing.
std::optional<spreadsheet::Workbook> ElegirLibroFicha(QWidget* ventana);

// Selects the entry whose text is the sheet's exactly; a text the list does not hold leaves it as it was.
void ElegirEntradaHoja(QComboBox& combo, const QString& texto);

QString ErrorLecturaLibro();
QString SinHoja1();

} // namespace dovra::reports
