#pragma once

#include <db/status.h>

#include <QList>
#include <QString>

namespace dovra::db {
class Connection;
}

// The choice lists of the imported-incidence editor, read through the main connection. Each item carries
// its code; the texts come in the order the combos show them.
namespace dovra::DatosDetalle {

struct Opcion {
    QString codigo;
    QString texto;
};

// Every class, whatever its kind: its code, a blank and its description.
db::Status Clases(db::Connection& connection, QList<Opcion>& opciones);
// The employees without a leaving date, by name.
db::Status Empleados(db::Connection& connection, QList<Opcion>& opciones);
// The possible origins of an incidence of the kind (1 customers, 2 suppliers, 3 employees) without a
// leaving date, by name; none for any other kind.
db::Status Origenes(db::Connection& connection, qint16 tipo, QList<Opcion>& opciones);

} // namespace dovra::DatosDetalle
