#pragma once

#include <foundation/error_info.h>
#include <reports/sheet_cells.h>
#include <suppliers/proveedor_fila.h>

#include <QString>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace dovra::spreadsheet {
class SheetStream;
class Worksheet;
struct CellValue;
} // namespace dovra::spreadsheet

// The supplier sheet: the columns A to Q that the plain export writes and the import reads back.
namespace dovra::HojaProveedores {

using Codigos = reports::CodeSet;
using TiposPorNombre = std::map<QString, qint32, reports::DatabaseTextLess>;

// The seventeen headers of row 1.
const QStringList& Cabeceras();

// Reads the sheet from row 2 down to the first row whose cell A is empty. Codes already in codigos
// (those of the database, and those read above in the sheet) are passed over; the others are added to
// nuevos and to codigos, the texts cut to their columns' lengths, the type found by its description
// (0 when none has it). avanzar is called once per row read, the ending empty one included. A code
// longer than a code may be fails the whole reading.
ErrorInfo Leer(const spreadsheet::Worksheet& hoja, Codigos& codigos, const TiposPorNombre& tipos,
               std::vector<ProveedorFila>& nuevos, const std::function<void()>& avanzar);

// Writes one supplier into row fila: texts as texts (never a formula), dates as dates, the notes and
// the products on one line.
ErrorInfo Escribir(spreadsheet::SheetStream& hoja, int fila, const ProveedorFila& proveedor,
                   const QString& tipo);

} // namespace dovra::HojaProveedores
