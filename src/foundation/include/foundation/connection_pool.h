#pragma once

#include <db/connection.h>

#include <array>
#include <memory>

namespace dovra::Conexion {

// One slot of the pool: a window's own connection, so that its transaction is independent of every
// other window's. The connection stays open after the slot is given back, for the next window.
struct EntradaPool {
    bool booEnUso = false;
    bool booAbierta = false;
    std::unique_ptr<db::Connection> cnnPool;
};

class ConnectionPool {
public:
    static constexpr int kSlots = 61;

    // Marks every slot free and not opened; later slots open new connections with these options, asking
    // their password's holder each time (a password given as it is is not kept: the slots then fail).
    void IniciarPoolConexiones(const db::ConnectionOptions& options);
    // The lowest free slot, or -1 after telling the user why none could be given.
    qint16 ObtenerConexion();
    // Gives the slot back, rolling back every transaction level its holder left open; -1 does nothing.
    void LiberarConexion(qint16 slot);
    // Closes every opened connection before the database file is replaced or another is chosen.
    void CerrarConexiones();
    // The end of the session: every connection closed and the password's holder dropped, so that no slot
    // opens again. Slots still held may be given back afterwards.
    void end();

    db::Connection& connection(qint16 slot) { return *PoolConexiones[std::size_t(slot)].cnnPool; }

    std::array<EntradaPool, kSlots> PoolConexiones;

private:
    db::ConnectionOptions options_;
};

} // namespace dovra::Conexion
