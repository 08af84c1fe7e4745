#include <db/integrity_check.h>

#include <QStringList>
#include <sqlite3.h>

namespace dovra {

db::Status checkIntegrity(db::Connection& connection) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(connection.handle(), "PRAGMA integrity_check", -1, &statement, nullptr);
    QStringList problems;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    }
    const QString engineText = QString::fromUtf8(sqlite3_errmsg(connection.handle()));
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        return {db::errors::kUnspecified,
                QStringLiteral("No se ha podido comprobar la integridad de la base de datos: %1.")
                    .arg(engineText)};
    }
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
