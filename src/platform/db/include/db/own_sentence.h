#pragma once

#include <db/status.h>

#include <QString>

namespace dovra::db {

// The sentence a failure on the database file tells the user in its own words, ahead of any general text:
// a network share's refusal (what to do there), the want of room on the file's disk, a journal that holds
// the file up; empty for any other failure, which a window tells with its own text.
QString ownSentence(const Status& status);
// That sentence where the failure has one, else the caller's own text.
QString ownSentenceOr(const Status& status, const QString& otherwise);

} // namespace dovra::db
