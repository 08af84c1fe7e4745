/*
 * Runs a query and hands its rows one at a time to a callback, without gathering them first.
 * readRows prepares and binds the statement, then steps it; the callback gets a StatementRow that
 * reads straight from the statement's current row, so it is of use only inside that call. countOf
 * and anyRow are built on readRows for single answers.
 */
#include <db/row_reader.h>

#include <db/connection.h>
#include <db/connection_state.h>
#include <db/sqlite_status.h>
#include <db/values.h>

#include <sqlite3.h>

#include <algorithm>

namespace dovra::db {

int StatementRow::fieldCount() const {
    return sqlite3_column_count(statement_);
}

int StatementRow::fieldIndex(const QString& name) const {
    // With two fields of one name the first wins, as in a record set.
    const int count = fieldCount();
    for (int column = 0; column < count; ++column) {
        if (name.compare(QString::fromUtf8(sqlite3_column_name(statement_, column)), Qt::CaseInsensitive) ==
            0) {
            return column;
        }
    }
    // The other accessors take a negative column as NULL, so an unknown name reads as empty text,
    // 0 or an invalid QVariant.
    return -1;
}

bool StatementRow::isNull(int column) const {
    return column < 0 || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

QString StatementRow::text(int column) const {
    if (column < 0) {
        return {};
    }
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)),
                                 sqlite3_column_bytes(statement_, column));
    case SQLITE_NULL:
        return {};
    default:
        return columnValue(statement_, column).toString();
    }
}

bool StatementRow::isText(int column) const {
    return column >= 0 && sqlite3_column_type(statement_, column) == SQLITE_TEXT;
}

QVariant StatementRow::value(int column) const {
    return column < 0 ? QVariant() : columnValue(statement_, column);
}

qint64 StatementRow::integer(int column) const {
    if (column < 0) {
        return 0;
    }
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement_, column);
    case SQLITE_NULL:
        return 0;
    default:
        return columnValue(statement_, column).toLongLong();
    }
}

QByteArrayView StatementRow::utf8(int column) const {
    if (column < 0) {
        return {};
    }
    // The view points into memory SQLite owns: the next step or a conversion of that column ends
    // it, so a caller that keeps the bytes copies them. A NULL field gives a null pointer and so
    // an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(statement_, column)) : QByteArrayView();
}

Status readRows(Connection& connection, const QString& sql, const QVariantList& params,
                const std::function<void(const StatementRow&)>& row) {
    // This copy of the pointer keeps the state alive while the callback runs.
    const std::shared_ptr<ConnectionState> state = connection.state_;
    if (!state || !state->db) {
        return {errors::kObjectClosed, QStringLiteral("La conexión con la base de datos está cerrada.")};
    }
    return state->readWithPendingWrites([&]() -> Status {
        ConnectionState::Statement statement;
        if (Status status = state->prepareBound(sql, params, statement); !status.ok()) {
            return status;
        }
        const StatementRow current(statement.get());
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            row(current);
        }
        // A failure midway is reported after earlier rows have already reached the callback.
        return rc == SQLITE_DONE ? Status::success() : statusFromSqlite(state->db, rc);
    });
}

std::size_t countOf(Connection& connection, const QString& sql, const QVariantList& params) {
    std::size_t count = 0;
    const Status status = readRows(connection, sql, params, [&count](const StatementRow& row) {
        // A negative number becomes 0, since the cast would turn -1 into the largest size_t.
        count = std::size_t(std::max<qlonglong>(0, row.value(0).toLongLong()));
    });
    // A failed query counts as 0 too; the caller can't tell it from an empty result.
    return status.ok() ? count : 0;
}

Result<bool> anyRow(Connection& connection, const QString& sql, const QVariantList& params) {
    bool found = false;
    // EXISTS gives one row of 0 or 1 and stops at the first match. The sql goes inside
    // parentheses, so it has to be a bare SELECT with no closing semicolon.
    const Status status =
        readRows(connection, QStringLiteral("SELECT EXISTS (") + sql + QLatin1Char(')'), params,
                 [&found](const StatementRow& row) { found = row.integer(0) != 0; });
    if (!status.ok()) {
        return status;
    }
    return found;
}

} // namespace dovra::db
