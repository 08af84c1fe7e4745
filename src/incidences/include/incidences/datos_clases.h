#pragma once

#include <db/status.h>
#include <incidences/clase_fila.h>

#include <optional>
#include <vector>

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

// Every read and write of KALCIN. The windows hold no SQL; every value is bound.
namespace dovra::DatosClases {

// The functionality whose write grant the changes ask again.
QString Funcionalidad();

// The card's record by its code, one bound parameter.
QString ConsultaFicha();
ClaseFila Leer(const db::Recordset& clase);
// Assigns the description and the kind; the code only to a new record.
db::Status Escribir(db::Recordset& clase, const ClaseFila& fila, bool nuevo);

// Every class in code order (as the database compares codes: "10" before "9").
db::Status CargarClases(db::Connection& connection, std::vector<ClaseFila>& filas);
// Whether a class has the code, compared as the database compares texts; the read's failure when the
// question fails.
db::Result<bool> CodigoEnUso(db::Connection& connection, const QString& codigo);
// Whether an incidence is of the class; the read's failure when the question fails.
db::Result<bool> Referenciada(db::Connection& connection, const QString& codigo);
// Deletes the class; answers whether it stood (false when another workstation deleted it first).
db::Result<bool> Borrar(db::Connection& connection, const QString& codigo);
// Adds a new class as the import reads it: a statement, so that no read replays the import's writes.
db::Status Insertar(db::Connection& connection, const ClaseFila& fila);

} // namespace dovra::DatosClases
