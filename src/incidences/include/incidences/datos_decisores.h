#pragma once

#include <db/status.h>

#include <QHash>
#include <QStringList>
#include <QtGlobal>

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

namespace dovra::DatosDecisores {

// The employees without a leaving date who head at least one group, application users or not, each
// once, in code order: USU1COD, USUCNOM and CARCDES (the description of his position; empty without one
// or when no position has his code).
db::Status AbrirDecisores(db::Connection& connection, db::Recordset& filas);

// The deciders of an incidence: their codes in code order, and their names (ACCUSU.USUCNOM, empty for a
// code no employee has) in the same order.
struct Decisores {
    QStringList codigos;
    QStringList nombres;
};
db::Status LeerDecisores(db::Connection& connection, qint32 incidencia, Decisores& decisores);

// Each incidence's decider names, joined by ", ", in the order of their codes: one read for a whole export.
db::Status NombresDecisores(db::Connection& connection, QHash<qint32, QString>& decisores);

// Whether two decider lists name the same employees, whatever their order.
bool MismosDecisores(const QStringList& unos, const QStringList& otros);

// Rewrites the deciders of an incidence inside the connection's open transaction, from `leidos` (what the
// window read, or last saved) to `nuevos`, and only when they differ: the rows of the deciders taken away
// are deleted and those of the deciders added inserted. A commit check then makes sure, under the write
// lock, that the incidence's deciders are exactly `nuevos`; when another workstation changed them since
// they were read (and its change is not the one made here), the commit is refused as a row changed
// elsewhere (0x80040E38) and nothing of it is applied, so neither change is lost silently.
db::Status ReescribirDecisores(db::Connection& connection, qint32 incidencia, const QStringList& leidos,
                               const QStringList& nuevos);

} // namespace dovra::DatosDecisores
