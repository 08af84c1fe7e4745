#pragma once

#include <access/empleado_fila.h>
#include <db/status.h>
#include <reports/importar_hoja.h>

#include <QString>
#include <vector>

namespace dovra::db {
class Connection;
}

// Employees from an Excel sheet (sheet "Hoja1", columns A to Q, as reports::LeerHojaImportacion reads
// it, the layout of the plain export): every row whose code is not stored yet becomes an employee.
namespace dovra::ImportacionEmpleados {

inline constexpr int kColumnas = 17;

// A new employee and the descriptions of his position and profile as the sheet named them.
struct Nuevo {
    EmpleadoFila fila;
    QString cargo;
    QString perfil;
};

// A position or profile: its code and name.
struct Nombre {
    qint32 codigo = 0;
    QString nombre;
};

// The employees the rows add, in the sheet's order: a code already stored, or met in an earlier row, is
// passed over (without regard to case). Texts are cut to their column's width; columns C and D name a
// position and a profile, whose lowest code of that name is taken (0 when none has it); N, P and Q are
// read as dates and left unset when they hold none.
std::vector<Nuevo> EmpleadosNuevos(const std::vector<reports::FilaHoja>& filas,
                                   const QStringList& codigosGuardados, const std::vector<Nombre>& cargos,
                                   const std::vector<Nombre>& perfiles);

// Whether the rows may be imported at all: no cell of columns A to M or O holds an error value (#N/A and the
// like) and no code is longer than the code column's 15 characters. The failure names the first such cell.
db::Status ComprobarFilas(const std::vector<reports::FilaHoja>& filas);

// Adds the new employees of the rows in one transaction of its own on the connection: all of them or,
// when anything fails (ComprobarFilas included), none. The stored codes, positions and profiles are read
// once, before the rows.
db::Status Importar(db::Connection& connection, const std::vector<reports::FilaHoja>& filas,
                    std::vector<Nuevo>& nuevos);

} // namespace dovra::ImportacionEmpleados
