#pragma once

#include <evaluation/incidencia_valorada.h>

#include <db/status.h>

#include <QList>
#include <QPair>
#include <functional>
#include <vector>

namespace dovra::db {
class Connection;
}

// The evaluation list's reads. Every value is bound; names come joined by the queries, never looked up
// per row.
namespace dovra::DatosValoracion {

// The functionality of the evaluation list and window.
QString Funcionalidad();

// The role of the evaluation: what the special privilege of the grant allows.
namespace Rol {
inline constexpr qint16 kDecisor = 4;
}

// The incidences (never audit rows), newest number first. Role 4 (a decider) reads only those whose
// origin user or detector belongs to a group the user heads, as a member of it or through his job
// position; customer and supplier incidences therefore enter by their detector.
db::Status CargarIncidencias(db::Connection& connection, qint16 rol, const QString& usuario,
                             std::vector<IncidenciaValorada>& filas);
// The same incidences, each handed to fila as it is read, nothing kept between rows; a failed read stops
// there.
db::Status CargarIncidencias(db::Connection& connection, qint16 rol, const QString& usuario,
                             const std::function<void(IncidenciaValorada&&)>& fila);
// The list's query for every role but the decider's, as CargarIncidencias runs it.
QString ConsultaIncidencias();

// The customers (kind 1), suppliers (2) or employees (3) the origin filter offers, retired ones
// included, by code: code and name.
db::Status CargarOrigenes(db::Connection& connection, qint16 tipo, QList<QPair<QString, QString>>& origenes);

// Every class of incidence by code: code and description.
db::Status CargarClases(db::Connection& connection, QList<QPair<QString, QString>>& clases);

} // namespace dovra::DatosValoracion
