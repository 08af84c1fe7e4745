/*
 * Changes the key of the connection's main database: the password becomes UTF-8 bytes held in a
 * Utf8Secret for the length of the call, and a failure carries SQLite's own message.
 */
#include <db/rekey.h>

#include <db/secrets.h>

#include <sqlite3.h>

namespace dovra::db {

Status changePassword(Connection& connection, const QString& password) {
    const Utf8Secret key(password);
    if (sqlite3_rekey_v2(connection.handle(), "main", key.bytes().constData(), int(key.bytes().size())) !=
        SQLITE_OK) {
        return Status::failure(QStringLiteral("No se ha podido cifrar la base de datos con su contraseña: %1")
                                   .arg(QString::fromUtf8(sqlite3_errmsg(connection.handle()))));
    }
    return Status::success();
}

} // namespace dovra::db
