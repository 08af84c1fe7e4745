#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QVariant>

struct sqlite3_stmt;

namespace dovra::db {

// Dates travel as ISO text so that they compare and sort as text in SQL.
QString toStoredDate(const QDate& date);
QString toStoredDateTime(const QDateTime& dateTime);
// The date a stored value begins with ("yyyy-MM-dd", a time may follow); invalid for NULL, an empty text
// or one that does not begin with a real date.
QDate fromStoredDate(const QString& text);
QDate fromStoredDate(const QVariant& value);
// The same reading of a value's UTF-8 text, as a statement holds it (StatementRow::utf8).
QDate fromStoredDate(QByteArrayView utf8);

// The form a value takes once stored: dates as ISO text, whole numbers as 64-bit, flags as 0/1.
QVariant toStoredValue(const QVariant& value);

// Binds one parameter (1-based); a null or invalid QVariant binds NULL. Returns SQLite's result code.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value);
int bindValues(sqlite3_stmt* statement, const QVariantList& values);

// Reads one column of the current row; NULL reads as a null QVariant.
QVariant columnValue(sqlite3_stmt* statement, int column);

} // namespace dovra::db
