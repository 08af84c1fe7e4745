#include <foundation/pooled_connection.h>

namespace dovra::Conexion {

PooledConnection::PooledConnection(ConnectionPool& pool) : pool_(pool), slot_(pool.ObtenerConexion()) {}

PooledConnection::~PooledConnection() {
    // Giving the slot back rolls back every transaction level still open on it.
    pool_.LiberarConexion(slot_);
}

} // namespace dovra::Conexion
