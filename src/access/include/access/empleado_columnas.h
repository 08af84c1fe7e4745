#pragma once

#include <access/empleado_fila.h>
#include <db/status.h>

#include <QString>
#include <optional>

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

// How an employee row travels between ACCUSU and EmpleadoFila.
namespace dovra::ColumnasEmpleado {

// The columns of EmpleadoFila, in the order the card reads them.
QString Lista();

// The current record of rows, which read at least the columns of Lista().
EmpleadoFila Leer(const db::Recordset& rows);
// Assigns every column of the row but the code, which is written only when the row is created.
db::Status Asignar(db::Recordset& rows, const EmpleadoFila& fila);

// Writes the employee's ACCUSU row in the connection's transaction: a new row when leida is empty (with no
// password), else the row of leida's code, only while it still holds what was read; kRowDeleted or
// kRowChanged otherwise. A password digest, when given, replaces the stored one.
db::Status Escribir(db::Connection& connection, const std::optional<EmpleadoFila>& leida,
                    const EmpleadoFila& fila, const QString& digestoContrasena = {});

// The stored form of a date: Null for a null date.
QVariant Fecha(const QDate& fecha);

// The account columns of one employee, read through connection (so with its pending writes); none
// when no row has that code.
db::Status LeerCuenta(db::Connection& connection, const QString& codigo, std::optional<EstadoCuenta>& cuenta);

} // namespace dovra::ColumnasEmpleado
