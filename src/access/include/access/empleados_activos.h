#pragma once

#include <db/status.h>

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

namespace dovra::DatosUsuarios {

enum class OrdenEmpleados { Codigo, Nombre };

// The employees without a leaving date, application users or not, for the pickers: USU1COD, USUCNOM and
// CARCDES, the description of his position (empty without one, or when the position is not found).
db::Status AbrirEmpleadosActivos(db::Connection& connection, OrdenEmpleados orden, db::Recordset& rows);

} // namespace dovra::DatosUsuarios
