#pragma once

#include <db/status.h>

#include <QList>
#include <QPair>
#include <QString>

namespace dovra::db {
class Connection;
}

// The evaluation window's reads. Every value is bound.
namespace dovra::DatosValorarIncidencia {

// The incidence by its number, one bound parameter; the columns the window shows and writes.
QString ConsultaIncidencia();

// The classes an incidence of the kind is offered: those of its kind and those of every kind, by code.
db::Status CargarClasesDeTipo(db::Connection& connection, qint16 tipo,
                              QList<QPair<QString, QString>>& clases);

} // namespace dovra::DatosValorarIncidencia
