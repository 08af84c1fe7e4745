#pragma once

#include <db/connection.h>

#include <QString>

namespace dovra::db {

// Encrypts the open database anew with password, which every later connection then opens it with. The file
// keeps its salt: a database made anew gets its own from writeFreshCopy (fresh_copy.h).
Status changePassword(Connection& connection, const QString& password);

} // namespace dovra::db
