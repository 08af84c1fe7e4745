#pragma once

#include <db/connection.h>
#include <foundation/connection_pool.h>

#include <QString>

namespace dovra {

// What the login window shares with every other window of the session: the main connection, open
// from the login window's load until its unload, the code of the logged-in user as stored, and the
// pool from which editing windows take connections of their own.
// The session ends with the log-off (or the program): the keys kept to open its connections quickly are
// wiped then.
struct Session {
    ~Session();

    db::Connection cnnConexion;
    QString strUsuario;
    Conexion::ConnectionPool pool;
};

} // namespace dovra
