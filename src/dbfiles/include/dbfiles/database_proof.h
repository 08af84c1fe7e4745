#pragma once

#include <db/password_source.h>
#include <db/status.h>

#include <QString>

namespace dovra {

// Whether path is a database of this program, before it takes the place of the database in use (a restored
// backup, a new database made from a template) or is converted or connected to: it opens with password, its
// header bears the program's mark (a file reached over the network) or none, it holds the program's tables
// and a parameter row the login can read, and the whole file passes the integrity check. The failure, in
// Spanish, says which of these the file lacks. The check keeps to the rollback journal and sets no mark: a
// file that is no database of this program is left as it was.
//
// A file shorter than a page opens as an empty database, and an empty one passes the integrity check: only
// the tables and the parameter row tell it from a database.
db::Status checkProgramDatabase(const QString& path, const db::PasswordSource& password);

} // namespace dovra
