/*
 * Runs SQLite's integrity check and folds its rows into one status, either on a connection already
 * open or on one that lasts only for the call.
 */
#include <db/integrity_check.h>

#include <db/row_reader.h>

#include <QStringList>
#include <sqlite3.h>

namespace dovra {

db::Status checkIntegrity(db::Connection& connection) {
    // Read as any read is, so that over the network a journal that cannot be opened is waited for.
    QStringList problems;
    const db::Status read =
        db::readRows(connection, QStringLiteral("PRAGMA integrity_check"), {},
                     [&problems](const db::StatementRow& row) { problems << row.text(0); });
    if (!read.ok()) {
        // The engine's message tells of the latest call on the handle, so it is taken before
        // another runs there.
        const QString engineText =
            connection.handle() ? QString::fromUtf8(sqlite3_errmsg(connection.handle())) : read.description();
        return {db::errors::kUnspecified,
                QStringLiteral("No se ha podido comprobar la integridad de la base de datos: %1.")
                    .arg(engineText)};
    }
    // A sound file gives the single row "ok"; no rows at all also count as damage, and rows "a"
    // and "b" are told as "a; b".
    if (problems != QStringList{QStringLiteral("ok")}) {
        return {db::errors::kUnspecified,
                QStringLiteral("La base de datos está dañada: %1").arg(problems.join(QStringLiteral("; ")))};
    }
    return db::Status::success();
}

db::Status openForCheck(db::Connection& connection, const QString& path, const db::PasswordSource& password) {
    db::ConnectionOptions options;
    options.path = path;
    options.password = password;
    // With Delete, settleJournal asks for the rollback journal and sets no network mark; Detect
    // could turn a local file to WAL.
    options.journalMode = db::JournalMode::Delete;
    return connection.open(options);
}

db::Status checkDatabaseFile(const QString& path, const db::PasswordSource& password) {
    db::Connection connection;
    if (db::Status status = openForCheck(connection, path, password); !status.ok()) {
        return status;
    }
    return checkIntegrity(connection);
}

} // namespace dovra
