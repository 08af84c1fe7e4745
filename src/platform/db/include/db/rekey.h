#pragma once

#include <db/connection.h>

#include <QString>

namespace dovra::db {

// Encrypts the open database anew with password, which every later connection then opens it with.
Status changePassword(Connection& connection, const QString& password);

} // namespace dovra::db
