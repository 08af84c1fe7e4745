#pragma once

#include <foundation/resultado.h>

#include <QString>
#include <memory>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
}

namespace dovra::GuardaAdministrador {

// Adds to the open transaction of connection the check that an active administrator remains once its
// writes are applied, under the write lock: two workstations cannot each take away one of the last two.
// The flag becomes true when the check refused the commit.
std::shared_ptr<bool> Vigilar(db::Connection& connection);

// The logged-in user is an administrator now, as committed; false when the question fails.
bool ConectadoEsAdministrador(Session& session);

// Whether the employee is the logged-in user, whose code compares without regard to case.
bool EsConectado(const Session& session, const QString& codigo);

// What the commit of a guarded transaction came to: a failure is the operation's, told with its message,
// except the guard's refusal, told with the administrator message.
Resultado Confirmado(db::Status commit, const std::shared_ptr<bool>& rechazo, const QString& mensajeFallo);

} // namespace dovra::GuardaAdministrador
