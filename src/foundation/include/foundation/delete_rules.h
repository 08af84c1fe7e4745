#pragma once

#include <QString>

namespace dovra {

struct Session;

// Whether a record may be deleted for good: no other table refers to it. Reads committed rows through
// the main connection. Answers false when a referring row exists, when the question fails, and for a
// table name it does not know; true for the tables that nothing refers to.
bool BorradoFisicoPermitido(Session& session, const QString& strCodigo, const QString& strTabla);

} // namespace dovra
