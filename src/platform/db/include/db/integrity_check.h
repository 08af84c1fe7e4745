#pragma once

#include <db/connection.h>

#include <QString>

namespace dovra {

// Whether path opens as a database of this program with password and passes SQLite's integrity check of
// the whole file; the failure otherwise. The check's connection keeps the rollback journal, so it leaves no
// write-ahead log beside the file.
db::Status checkDatabaseFile(const QString& path, const db::PasswordSource& password);

// Opens path with password as the checks do: in the rollback journal, the network mark neither read nor set.
db::Status openForCheck(db::Connection& connection, const QString& path, const db::PasswordSource& password);

// The integrity check of the whole database on an open connection.
db::Status checkIntegrity(db::Connection& connection);

} // namespace dovra
