/*
 * Tells a lock left by another write from one that is a network refusal.
 */
#include <foundation/database_texts.h>

#include <db/journal_decision.h>
#include <db/status.h>

namespace dovra::DatabaseTexts {

bool heldByAnotherWrite(const db::Status& status) {
    return db::isLock(status) && !db::isNetworkRefusal(status);
}

} // namespace dovra::DatabaseTexts
