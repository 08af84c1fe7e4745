#include <foundation/parametros.h>

namespace dovra::Parametros {

db::JournalMode journalMode() {
    switch (databaseLocation) {
    case DatabaseLocation::LocalDisk:
        return db::JournalMode::Wal;
    case DatabaseLocation::NetworkShare:
        return db::JournalMode::Network;
    case DatabaseLocation::Detect:
        break;
    }
    return db::JournalMode::Detect;
}

} // namespace dovra::Parametros
