#include <db/rekey.h>

#include <sqlite3.h>

namespace dovra::db {

Status changePassword(Connection& connection, const QString& password) {
    const QByteArray key = password.toUtf8();
    if (sqlite3_rekey_v2(connection.handle(), "main", key.constData(), int(key.size())) != SQLITE_OK) {
        return Status::failure(QStringLiteral("No se ha podido cifrar la base de datos con su contraseña: %1")
                                   .arg(QString::fromUtf8(sqlite3_errmsg(connection.handle()))));
    }
    return Status::success();
}

} // namespace dovra::db
