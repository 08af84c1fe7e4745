#pragma once

#include <foundation/connection_pool.h>

namespace dovra::Conexion {

// A connection of the pool held by a scope, usually a window for as long as it is loaded. It is taken at
// construction (when none can be had the pool has told the user, and taken() is false) and given back at
// destruction, after rolling back whatever transaction is still open on it: the holder owns that
// connection's transaction, and what it did not commit never reaches the next holder.
class PooledConnection {
public:
    explicit PooledConnection(ConnectionPool& pool);
    ~PooledConnection();
    PooledConnection(const PooledConnection&) = delete;
    PooledConnection& operator=(const PooledConnection&) = delete;

    bool taken() const { return slot_ >= 0; }
    // Only while taken().
    db::Connection& connection() const { return pool_.connection(slot_); }

private:
    ConnectionPool& pool_;
    qint16 slot_;
};

} // namespace dovra::Conexion
