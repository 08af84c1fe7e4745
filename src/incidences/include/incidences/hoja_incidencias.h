#pragma once

#include <incidences/fila_importada.h>
#include <reports/importar_hoja.h>
#include <reports/sheet_cells.h>

#include <map>

// The incidence import sheet: columns A to Q of "Hoja1", headers in row 1. A (code) and N (registering
// user) are not read.
namespace dovra::HojaIncidencias {

inline constexpr int kColumnas = 17;

// The seventeen headers of the blank workbook.
const QStringList& Cabeceras();

// Names to codes, compared as the database compares names. A name that several records share answers no
// code: the user picks the record in the row editor.
class NombresCodigos {
public:
    void Anadir(const QString& nombre, const QString& codigo);
    // The code of the one record of that name; empty when none or several have it.
    QString Codigo(const QString& nombre) const;

private:
    std::map<QString, QString, reports::DatabaseTextLess> codigos_; // empty code: several records
};

// The registers a sheet's names are looked up in, read once per import.
struct Registros {
    NombresCodigos clientes;
    NombresCodigos proveedores;
    NombresCodigos empleados;
    std::map<QString, QString, reports::DatabaseTextLess> clases; // code to description
};

// Whether a sheet row ends the reading: B to M and O to Q all empty.
bool FinDeHoja(const QList<spreadsheet::CellValue>& celdas);

// A gravity or valuation: the whole part of the number the cell holds ("3.5" and "3,5" give 3, "1e308" is
// no 1), when it is 1 to 5; 0 otherwise.
int Valoracion(const spreadsheet::CellValue& celda);

// One sheet row as a list row numbered numero, its names looked up in the registers, its status set.
FilaImportada LeerFila(const reports::FilaHoja& fila, const Registros& registros, qint32 numero);

} // namespace dovra::HojaIncidencias
