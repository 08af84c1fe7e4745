#pragma once

#include <db/status.h>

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

// Which tables refer to which is declared by the registers when they register (beside their
// functionality codes), never written here: the register that owns a table whose rows may be deleted for
// good declares it, and the register that owns a referring table declares the reference. A register
// knows its own tables and a lower register's, so a reference between two registers is declared by the
// higher of them. Declaring the same thing again changes nothing.

// How a table's key is bound in its references' queries.
enum class KeyKind { Text, Number };
// A table whose records may be deleted for good once no declared reference finds them.
void declareDeletable(const QString& table, KeyKind key);
// The rows that refer to a record of table: sql selects them, every ? taking the record's key.
void declareReference(const QString& table, const QString& sql);

// Whether a row refers to the record, through the connection given; a failure when the check cannot be
// made: a table not declared deletable (names compare exactly), a key that is no number for a numeric
// table, a failed query (its own status), which includes a referring table the database does not hold.
db::Result<bool> referencesTo(db::Connection& connection, const QString& key, const QString& table);

// Whether a record may be deleted for good: no other table refers to it. Reads committed rows through
// the main connection. Answers false when a referring row exists and whenever the check cannot be made
// (referencesTo); true for a declared table that nothing refers to.
bool BorradoFisicoPermitido(Session& session, const QString& strCodigo, const QString& strTabla);
// The same question through the connection given, which also sees that connection's pending writes: a
// delete's commit check asks it again under the write lock.
bool BorradoFisicoPermitido(db::Connection& connection, const QString& strCodigo, const QString& strTabla);

} // namespace dovra
