#pragma once

#include <QCollatorSortKey>
#include <QStringView>

struct sqlite3;

namespace dovra::db {

// Name of the collation declared on text columns.
inline constexpr const char* kTextCollation = "ESPANOL";

// Spanish order without regard to case: "abc" equals "ABC", "Ávila" sorts among the A's,
// "ñ" is a letter of its own after "n".
int compareText(QStringView left, QStringView right);
bool textEquals(QStringView left, QStringView right);
// A key that orders texts as compareText does, for sorting many rows by one column.
QCollatorSortKey textSortKey(const QString& text);

// Loads the language's rules for this thread's comparisons now: the first comparison of texts that are not
// plain letters, digits and blanks would load them otherwise, and a code with "_" is such a text.
void prepareTextComparison();

// Makes the collation available to SQL on this connection; false when SQLite refused it.
bool registerTextCollation(sqlite3* db);

} // namespace dovra::db
