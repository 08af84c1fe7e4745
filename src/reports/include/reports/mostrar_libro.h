#pragma once

#include <foundation/error_info.h>

#include <QString>

class QWidget;

namespace dovra::spreadsheet {
class SheetStream;
class Workbook;
} // namespace dovra::spreadsheet

namespace dovra::reports {

// Shows a finished workbook to the user: a new file of the documents folder named after nombre, handed
// to the desktop. A file that cannot be saved is the caller's failure to report (the returned error). A
// saved file the desktop has no program for is no failure: the user is told where it was saved, over
// ventana. Whatever shows progress is closed before calling, so that no message stands behind it.
ErrorInfo MostrarLibro(QWidget* ventana, const spreadsheet::Workbook& libro, const QString& nombre);
// The same for a sheet streamed to its file: the rows written so far.
ErrorInfo MostrarLibro(QWidget* ventana, spreadsheet::SheetStream& libro, const QString& nombre);

// The notice of a workbook saved at ruta that the desktop could not open.
QString AvisoLibroSinAbrir(const QString& ruta);

} // namespace dovra::reports
