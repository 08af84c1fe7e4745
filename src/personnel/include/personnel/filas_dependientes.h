#pragma once

#include <db/status.h>
#include <foundation/resultado.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
}

// The rows that belong to one record in a table of its own (a position's tasks, an employee's titles and
// position history), which the record's window rewrites as a whole at every save, each row with a fresh
// key. A save never removes a row that another connection wrote after the window read them.
namespace dovra::FilasDependientes {

struct Tabla {
    QString tabla;     // "ACCTAR"
    QString clave;     // "TAR1COD", numbered by the key counter of the table's name
    QString dueno;     // "CAR2COD", the record the rows belong to
    QStringList datos; // the other columns, in the order the rows' values come
    QString orden;     // the order the rows are read in: "TAR1COD"
};

// One row: its key, then the values of Tabla::datos in stored form.
using Fila = QVariantList;

// The record's rows, in the table's order, through the connection (its pending writes included).
db::Status Leer(db::Connection& connection, const Tabla& tabla, const QVariant& dueno, QList<Fila>& filas);

// The rows written, keys included, for the next save to compare with; a key counter's own failure comes
// with its message.
using Escritura = ResultadoCon<QList<Fila>>;

// In the open transaction of connection: refuses with kRowChanged, writing nothing, when the record's rows
// are no longer those read; otherwise deletes the rows read, each only while it still holds what was read,
// and adds the values given (Tabla::datos of each row) with new keys from the table's counter. A commit
// check makes sure that, at the commit, the record's rows are exactly those written: a row that another
// connection added or changed meanwhile makes the commit fail with kRowChanged.
Escritura Reescribir(Session& session, db::Connection& connection, const Tabla& tabla, const QVariant& dueno,
                     const QList<Fila>& leidas, const QList<QVariantList>& valores);

} // namespace dovra::FilasDependientes
