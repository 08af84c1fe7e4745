#include <db/fresh_copy.h>

#include <db/secrets.h>
#include <db/sqlite_status.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace dovra::db {

namespace {

Status failure(const QString& why) {
    return {errors::kUnspecified, QStringLiteral("No se ha podido crear la base de datos: %1").arg(why)};
}

// The engine's failure; the want of room on the disk by its own sentence, naming the copy, which is what
// the engine writes. The export tells the failure of a write beneath it by the engine's text alone, under a
// code of its own.
Status engineFailure(sqlite3* db, const QString& copy) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    if (isNoRoom(statusFromSqlite(db, sqlite3_extended_errcode(db))) ||
        message == QLatin1String(sqlite3_errstr(SQLITE_FULL))) {
        return noRoom(QDir::toNativeSeparators(copy));
    }
    return failure(message);
}

// Attaches the new file as "copia", keyed with the password's text: the engine derives its key from the
// password and the random salt it gives the new file.
Status attachCopy(sqlite3* db, const QString& copy, const PasswordSource& password) {
    const QByteArray path = QFile::encodeName(copy);
    const Utf8Secret key(password.ask());
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS copia KEY ?2", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, path.constData(), int(path.size()), SQLITE_STATIC);
        sqlite3_bind_blob(statement, 2, key.bytes().constData(), int(key.bytes().size()), SQLITE_STATIC);
        rc = sqlite3_step(statement);
    }
    Status status = rc == SQLITE_DONE || rc == SQLITE_OK ? Status::success() : engineFailure(db, copy);
    // The statement lets go of the key's bytes before they are wiped.
    sqlite3_finalize(statement);
    return status;
}

} // namespace

Status writeFreshCopy(const ConnectionOptions& source, const QString& copy, const PasswordSource& password) {
    if (!QFileInfo::exists(source.path)) {
        return failure(QStringLiteral("no se encuentra \"%1\".").arg(source.path));
    }
    if (QFileInfo::exists(copy)) {
        return failure(QStringLiteral("ya existe \"%1\".").arg(copy));
    }
    // Attaching creates the new file only on a connection allowed to create files.
    ConnectionOptions options = source;
    options.createIfMissing = true;
    options.journalMode = JournalMode::Delete;
    Connection connection;
    if (Status status = connection.open(options); !status.ok()) {
        return status;
    }
    sqlite3* db = connection.handle();
    if (Status status = attachCopy(db, copy, password); !status.ok()) {
        return status;
    }
    const bool exported =
        sqlite3_exec(db, "SELECT sqlcipher_export('copia')", nullptr, nullptr, nullptr) == SQLITE_OK;
    Status status = exported ? Status::success() : engineFailure(db, copy);
    if (sqlite3_exec(db, "DETACH DATABASE copia", nullptr, nullptr, nullptr) != SQLITE_OK && status.ok()) {
        status = engineFailure(db, copy);
    }
    return status;
}

} // namespace dovra::db
