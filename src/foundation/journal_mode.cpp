/*
 * Derives the journal mode from the database's location setting.
 */
#include <foundation/parametros.h>

namespace dovra::Parametros {

db::JournalMode journalMode() {
    // Every location other than NetworkShare gets Detect.
    return databaseLocation == DatabaseLocation::NetworkShare ? db::JournalMode::Network
                                                              : db::JournalMode::Detect;
}

} // namespace dovra::Parametros
