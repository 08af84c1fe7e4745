#pragma once

#include <spreadsheet/workbook.h>

#include <QString>
#include <optional>

class QComboBox;
class QWidget;

// The workbook of one record read back: the window's fields taken from its sheet "Hoja1", the plain sheet
// that the window exports (record_sheet_export.h).
namespace dovra::reports {

// Asks for the workbook (the Excel formats, current ones first) and reads it whole, the 97-2003 .xls and
// .xlt included. No file chosen answers nothing; so does a workbook that cannot be read or has no sheet
// "Hoja1", which is told over ventana: the window then changes nothing.
std::optional<spreadsheet::Workbook> ElegirLibroFicha(QWidget* ventana);

// Selects the entry whose text is the sheet's exactly; a text the list does not hold leaves it as it was.
void ElegirEntradaHoja(QComboBox& combo, const QString& texto);

QString ErrorLecturaLibro();
QString SinHoja1();

} // namespace dovra::reports
