#pragma once

#include <QString>

struct sqlite3;

namespace dovra::db {

// The first value a pragma answers on the handle, as text; empty when it answers nothing or fails.
QString pragmaText(sqlite3* db, const char* pragma);

} // namespace dovra::db
