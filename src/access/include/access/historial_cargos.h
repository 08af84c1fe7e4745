#pragma once

#include <foundation/resultado.h>

#include <QString>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
}

namespace dovra::HistorialCargos {

// Keeps the employee's position history (ACCHDC) in step with the position just written, in the open
// transaction of connection: a first line when he has none; when his latest line is of another
// position, that line ends today and a new one starts today; nothing when the position is the same.
// New lines take their keys from counter "ACCHDC" on the main connection.
Resultado Escribir(Session& session, db::Connection& connection, const QString& codigo, qint32 cargo);

} // namespace dovra::HistorialCargos
