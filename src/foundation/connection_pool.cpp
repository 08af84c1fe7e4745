#include <foundation/connection_pool.h>

#include <foundation/ficheros.h>

namespace dovra::Conexion {

void ConnectionPool::IniciarPoolConexiones(const db::ConnectionOptions& options) {
    options_ = options;
    options_.password = options.password.kept();
    for (EntradaPool& slot : PoolConexiones) {
        slot.booEnUso = false;
        slot.booAbierta = false;
    }
}

qint16 ConnectionPool::ObtenerConexion() {
    qint16 found = -1;
    for (qint16 i = 0; i < kSlots; ++i) {
        if (!PoolConexiones[std::size_t(i)].booEnUso) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        Ficheros::MostrarErrorGeneral(
            false, QStringLiteral("Error de conexión. Ha superado el límite máximo de conexiones a la "
                                  "base de datos. Cierre algunos formularios."));
        return -1;
    }
    EntradaPool& slot = PoolConexiones[std::size_t(found)];
    if (slot.booAbierta && slot.cnnPool && slot.cnnPool->isOpen()) {
        slot.booEnUso = true;
        return found;
    }
    auto connection = std::make_unique<db::Connection>();
    const db::Status status = connection->open(options_);
    if (!status.ok()) {
        // The slot stays free, so a later window can try again once the file is reachable. An open that met
        // another workstation's lock for the whole busy time is that lock, which the message routine tells
        // as every other step's.
        Ficheros::MostrarErrorGeneral(
            true,
            QStringLiteral("Error de conexión. Se ha producido un error al crear la "
                           "conexión a la base de datos."),
            status);
        return -1;
    }
    slot.cnnPool = std::move(connection);
    slot.booAbierta = true;
    slot.booEnUso = true;
    return found;
}

void ConnectionPool::LiberarConexion(qint16 slot) {
    if (slot < 0) {
        return;
    }
    if (slot >= kSlots) {
        Ficheros::MostrarErrorGeneral(
            true, QStringLiteral("Error inesperado. Se ha producido un error al liberar la conexión en "
                                 "el pool de conexiones."));
        return;
    }
    EntradaPool& entry = PoolConexiones[std::size_t(slot)];
    if (entry.cnnPool) {
        // Whatever its holder left uncommitted never reaches the next holder. A connection closed
        // meanwhile (the database was replaced) has no transaction left.
        while (entry.cnnPool->transactionLevel() > 0 && entry.cnnPool->rollbackTrans().ok()) {
        }
    }
    entry.booEnUso = false;
}

void ConnectionPool::CerrarConexiones() {
    for (EntradaPool& slot : PoolConexiones) {
        if (slot.booAbierta && slot.cnnPool) {
            slot.cnnPool->close();
        }
    }
}

void ConnectionPool::end() {
    CerrarConexiones();
    options_ = {};
}

} // namespace dovra::Conexion
