#pragma once

#include <incidences/clase_fila.h>
#include <reports/importar_hoja.h>
#include <reports/sheet_cells.h>

#include <vector>

// The class sheet: A the code, B the description, C the kind's name; what the plain export writes and
// the import reads back.
namespace dovra::HojaClases {

inline constexpr int kColumnas = 3;

// The three headers of row 1.
const QStringList& Cabeceras();

// The classes to add for the rows of a sheet, in the sheet's order. The stored code is the first 5
// characters of cell A; a row whose stored code is among codigos (those of the database, compared as the
// database compares codes, and those of rows above) is passed over, so "ABCDE2" after "ABCDE1" is one
// class. The description is the first 100 characters of B; the kind is the number of the name in C,
// compared exactly, and -1 for any other text, the empty one included.
std::vector<ClaseFila> ClasesNuevas(const std::vector<reports::FilaHoja>& filas, reports::CodeSet& codigos);

} // namespace dovra::HojaClases
