#pragma once

#include <db/status.h>

#include <QVariant>
#include <initializer_list>
#include <utility>

namespace dovra::db {
class Recordset;
}

namespace dovra {

// Assigns the columns of a record set's current row in the order given, stopping at the first one the
// record set refuses.
db::Status assignFields(db::Recordset& record,
                        std::initializer_list<std::pair<const char*, QVariant>> values);

} // namespace dovra
