#pragma once

#include <QString>
#include <optional>

namespace dovra::db {
class Connection;
}

namespace dovra {

struct Session;

// Whether the database holds the table; none when the question fails. Tables come with the subsystems
// that use them, so a database made before one was built lacks its tables.
std::optional<bool> ExisteTabla(db::Connection& connection, const QString& table);

// Whether a record may be deleted for good: no other table refers to it. Reads committed rows through
// the main connection. Answers false when a referring row exists, when the question fails, and for a
// table name it does not know; true for the tables that nothing refers to.
bool BorradoFisicoPermitido(Session& session, const QString& strCodigo, const QString& strTabla);
// The same question through the connection given, which also sees that connection's pending writes: a
// delete's commit check asks it again under the write lock.
bool BorradoFisicoPermitido(db::Connection& connection, const QString& strCodigo, const QString& strTabla);

} // namespace dovra
