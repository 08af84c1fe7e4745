#include <db/pragma_text.h>

#include <db/row_reader.h>

#include <sqlite3.h>

namespace dovra::db {

QString pragmaText(sqlite3* db, const char* pragma) {
    sqlite3_stmt* statement = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return value;
}

Result<QString> readPragma(Connection& connection, const QString& pragma) {
    QString value;
    bool answered = false;
    const Status read = readRows(connection, pragma, {}, [&value, &answered](const StatementRow& row) {
        // A flag marks the first row, since its text may itself be empty; later rows are ignored.
        if (!answered) {
            value = row.text(0);
            answered = true;
        }
    });
    if (!read.ok()) {
        return read;
    }
    return value;
}

} // namespace dovra::db
