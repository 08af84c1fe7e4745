/*
 * Picks the sentence a status brings of its own: its description for a network refusal or a
 * journal hold, else what noRoomSentence gives.
 */
#include <db/own_sentence.h>

#include <db/journal_decision.h>
#include <db/sqlite_status.h>

namespace dovra::db {

QString ownSentence(const Status& status) {
    if (isNetworkRefusal(status) || isHeldByJournal(status)) {
        return status.description();
    }
    return noRoomSentence(status);
}

QString ownSentenceOr(const Status& status, const QString& otherwise) {
    QString own = ownSentence(status);
    return own.isEmpty() ? otherwise : own;
}

} // namespace dovra::db
