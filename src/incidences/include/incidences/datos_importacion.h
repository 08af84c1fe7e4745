#pragma once

#include <db/status.h>
#include <foundation/resultado.h>
#include <incidences/fila_importada.h>
#include <incidences/hoja_incidencias.h>

#include <vector>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
}

// The incidence import's reads and writes. Every value is bound.
namespace dovra::DatosImportacion {

// The functionality of the import window.
QString Funcionalidad();

// The customers, suppliers and employees by name and the classes by code: one read of each, with bound
// values, for a whole sheet.
db::Status CargarRegistros(db::Connection& connection, HojaIncidencias::Registros& registros);

// Writes the rows, in the order given, as new incidences with their deciders, in one transaction of the
// connection (a pooled one): the incidence numbers and the non-conformity numbers (for a V.R. of 4 or 5)
// taken as one block each from their counters; the registering user and the stamps. The codes the rows
// hold are checked again under the write lock at the commit: a record deleted meanwhile fails the whole
// write, and detalle names the row and the code. Nothing stays written after a failure. A counter that
// cannot give its numbers stops the write before anything is written (its own failure comes with its
// message).
Resultado Grabar(Session& session, db::Connection& connection, const std::vector<const FilaImportada*>& filas,
                 QString& detalle);

} // namespace dovra::DatosImportacion
