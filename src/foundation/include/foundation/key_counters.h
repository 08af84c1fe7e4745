#pragma once

#include <db/status.h>

#include <QString>

namespace dovra::db {
class Connection;
}

namespace dovra::Conexion {

// The outcome of taking a key: value is 0 whenever status is not ok, and a caller that gets 0 must
// not write. A lock that outlasted the retry comes back as the lock error for the caller's save to
// report; any other failure has already been shown to the user (reported is then true).
struct TakenKey {
    qint32 value = 0;
    db::Status status;
    bool reported = false;
};

// Advances the counter in a transaction of its own and commits at once, so a key taken by a window that
// later rolls back is never given again. The counter works on the companion of the connection given (the
// main connection's, a second connection to the file), never on that connection itself: whatever
// transaction its holder has open, the key is committed, and the file's write lock let go, before this
// returns.
TakenKey ObtenerClaveTecnica(db::Connection& mainConnection, const QString& counterName);
// The same for count consecutive keys at once (count above 0): value is the first of them, and the counter
// stands at the last. A counter that would pass the largest key gives none.
TakenKey ObtenerBloqueClaves(db::Connection& mainConnection, const QString& counterName, qint32 count);

} // namespace dovra::Conexion

namespace dovra::Consultas {

// The value the next ObtenerClaveTecnica would give now; 1 when the counter has no row or on failure.
qint32 ConsultarClaveTecnica(db::Connection& mainConnection, const QString& counterName);

} // namespace dovra::Consultas
