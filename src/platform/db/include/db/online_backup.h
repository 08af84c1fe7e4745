#pragma once

#include <db/connection.h>

namespace dovra::db {

// Copies the whole database of source into destination page by page while others keep working on it (the
// engine's online backup). Writers of other workstations are waited for a few seconds in all; should they
// keep the file, the copy fails with the lock error. Over the network a journal that cannot be opened is
// waited for in the same way.
Status copyDatabase(Connection& source, Connection& destination);

} // namespace dovra::db
