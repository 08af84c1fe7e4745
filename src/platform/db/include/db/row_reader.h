#pragma once

#include <db/status.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <functional>

struct sqlite3_stmt;

namespace dovra::db {

class Connection;

// The current row of a forward read: its values straight from the statement, each read once by the
// caller and kept nowhere else.
class StatementRow {
public:
    explicit StatementRow(sqlite3_stmt* statement) : statement_(statement) {}

    int fieldCount() const;
    int fieldIndex(const QString& name) const; // -1 when the query reads no such field
    bool isNull(int column) const;
    // The value as the record set's value(column).toString() gives it: Null as an empty text, numbers
    // in their shortest form. A column below 0 reads as an empty text.
    QString text(int column) const;
    // Whether the column holds a text (not Null, not a number); false for a column below 0.
    bool isText(int column) const;
    QVariant value(int column) const;
    // The value as value(column).toLongLong() gives it, without a QVariant for a whole number or Null (0).
    qint64 integer(int column) const;
    // The value's UTF-8 text as the statement holds it, without a copy: for what a row reads and keeps
    // nothing of (a flag compared, a date taken apart). Valid until the next row; Null and a column below 0
    // read as empty, a number in SQLite's own text form.
    QByteArrayView utf8(int column) const;

private:
    sqlite3_stmt* statement_;
};

// Runs a SELECT whose values are all bound and hands each row to `row` in turn, the connection's
// pending writes included as a record set reads them. Nothing is kept between rows: what a list needs
// of a large table is read once into its own storage.
Status readRows(Connection& connection, const QString& sql, const QVariantList& params,
                const std::function<void(const StatementRow&)>& row);

// The number a SELECT count(*) gives, 0 when it fails: the rows a long read may reserve storage for, so
// that its rows are stored once rather than moved to ever larger storage.
std::size_t countOf(Connection& connection, const QString& sql, const QVariantList& params = {});

// Whether a SELECT whose values are all bound finds any row, the connection's pending writes included as a
// record set reads them; the engine stops at the first row. A read that fails hands back its failure.
Result<bool> anyRow(Connection& connection, const QString& sql, const QVariantList& params = {});

} // namespace dovra::db
