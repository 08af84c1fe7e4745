#pragma once

#include <db/status.h>
#include <result/result.h>

#include <QString>

namespace dovra::db {
class Connection;
}

namespace dovra::Conexion {

// A key taken (above 0), or why none was; a caller without a key must not write. A lock that outlasted
// both tries, or a counter below 0, is the caller's save's own failure, to report as such; any other
// failure is the counter's, shown with FalloContador's message (FalloDelContador tells them apart).
using TakenKey = result::Result<qint32, db::DatabaseFailures>;

// The number of the failure of a counter that stands below 0 and so gives no valid key: told, as a lock
// is, as the caller's save's failure.
constexpr qint32 kSinClaveValida = db::errors::kInvalidArgument;

// "Error de base de datos. Se ha producido un error al obtener la clave técnica."
QString FalloContador();
// Whether a key not taken is the counter's own failure (neither a lock nor a counter below 0).
bool FalloDelContador(const db::Status& failure);
// The message for a key not taken: FalloContador for the counter's own failure, empty otherwise (the
// caller words it as its save's failure).
QString MensajeSinClave(const db::Status& failure);

// Advances the counter in a transaction of its own and commits at once, so a key taken by a window that
// later rolls back is never given again. A counter another workstation held past the wait for its lock is
// read again and tried once more; a second such refusal is answered as the lock. The counter works on the
// companion of the connection given (the main connection's, a second connection to the file), never on that
// connection itself: whatever transaction its holder has open, the key is committed, and the file's write
// lock let go, before this returns.
TakenKey ObtenerClaveTecnica(db::Connection& mainConnection, const QString& counterName);
// The same for count consecutive keys at once (count above 0): value is the first of them, and the counter
// stands at the last. A counter that would pass the largest key gives none.
TakenKey ObtenerBloqueClaves(db::Connection& mainConnection, const QString& counterName, qint32 count);

} // namespace dovra::Conexion

namespace dovra::Consultas {

// The value the next ObtenerClaveTecnica would give now; 1 when the counter has no row or on failure.
qint32 ConsultarClaveTecnica(db::Connection& mainConnection, const QString& counterName);

} // namespace dovra::Consultas
