#pragma once

#include <db/status.h>

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

namespace dovra::DatosDecisores {

// The employees without a leaving date who head at least one group, application users or not, each
// once, in code order: USU1COD, USUCNOM and CARCDES (the description of his position; empty without one
// or when no position has his code).
db::Status AbrirDecisores(db::Connection& connection, db::Recordset& filas);

} // namespace dovra::DatosDecisores
