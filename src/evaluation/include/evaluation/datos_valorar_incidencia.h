#pragma once

#include <db/status.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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

// The deciders of an incidence: their codes in code order, and their names (empty for a code no employee
// has) in the same order.
struct Decisores {
    QStringList codigos;
    QStringList nombres;
};
db::Status LeerDecisores(db::Connection& connection, qint32 incidencia, Decisores& decisores);

// Rewrites the deciders of an incidence inside the connection's open transaction, from `leidos` (as the
// window read or last saved them) to `nuevos`, and only when they differ: the rows of the deciders taken
// away are deleted and those added inserted. A commit check makes sure, under the write lock, that the
// incidence's deciders are then exactly `nuevos`: when another connection changed them since they were
// read, the commit is refused as a row changed elsewhere and nothing of it is applied.
db::Status ReescribirDecisores(db::Connection& connection, qint32 incidencia, const QStringList& leidos,
                               const QStringList& nuevos);

} // namespace dovra::DatosValorarIncidencia
