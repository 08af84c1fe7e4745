#pragma once

#include <db/connection.h>

namespace dovra::db {

// Writes a copy of the database that source opens into the new file copy, encrypted with password under a
// random salt of its own. A file copied byte by byte keeps the salt at its head, and with it its key: every
// database made from one template under one password would share one key. The copy is made through the
// engine (its export into an attached database), never by reading the file itself.
Status writeFreshCopy(const ConnectionOptions& source, const QString& copy, const PasswordSource& password);

} // namespace dovra::db
