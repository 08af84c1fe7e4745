#pragma once

#include <db/connection.h>
#include <foundation/connection_pool.h>

#include <foundation/fixed_functionality.h>

#include <QHash>
#include <QString>

namespace dovra {

// What the login window shares with every other window of the session: the main connection, open
// from the login window's load until its unload, the code of the logged-in user as stored, and the
// pool from which editing windows take connections of their own.
// The session ends with the log-off (or the program): its connections close, its pool opens no more and
// the keys kept to open connections quickly are wiped then. Its windows may outlive that end for a moment
// (they go once the events in hand are done), so the session itself stays until the last of them has
// gone: what they give back goes to a pool that is still there.
struct Session {
    ~Session();

    // Ends the session, once: ending it again, or its destruction after a later session has begun, wipes
    // nothing of that later session.
    void end();
    bool ended() const { return ended_; }

    db::Connection cnnConexion;
    QString strUsuario;
    Conexion::ConnectionPool pool;
    // The functionality codes the catalogue marks fixed for everyone, read by the login's load with the
    // users, before anything can be launched: the dispatcher runs these without reading anything, so that
    // leaving or logging off never waits on another workstation's write, from any place of the main window,
    // and the secondary list still offers them when its read meets such a write.
    QHash<QString, FixedFunctionality> fixedCodes;

private:
    bool ended_ = false;
};

} // namespace dovra
