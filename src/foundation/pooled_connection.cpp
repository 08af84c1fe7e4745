#include <foundation/pooled_connection.h>

namespace dovra::Conexion {

PooledConnection::PooledConnection(ConnectionPool& pool) : pool_(pool), slot_(pool.ObtenerConexion()) {}

PooledConnection::~PooledConnection() {
    if (!taken()) {
        return;
    }
    // A connection the pool closed meanwhile (the database was replaced) has no transaction left.
    db::Connection& held = connection();
    while (held.transactionLevel() > 0 && held.rollbackTrans().ok()) {
    }
    pool_.LiberarConexion(slot_);
}

} // namespace dovra::Conexion
