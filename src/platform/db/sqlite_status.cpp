#include <db/sqlite_status.h>

#include <sqlite3.h>

namespace dovra::db {

namespace {

const QString kCannotOpen = QStringLiteral("No se puede abrir el fichero de base de datos (");

} // namespace

Status statusFromSqlite(sqlite3* db, int resultCode) {
    const QString engineText = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
    switch (resultCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return Status::success();
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {errors::kLock,
                QStringLiteral("La base de datos está bloqueada por otra conexión (%1).").arg(engineText)};
    case SQLITE_CONSTRAINT:
        return {errors::kIntegrity,
                QStringLiteral("La operación viola una regla de integridad de la base de datos (%1).")
                    .arg(engineText)};
    case SQLITE_NOTADB:
        return {errors::kAuthentication,
                QStringLiteral("El fichero no es una base de datos válida o la contraseña no es correcta.")};
    case SQLITE_CANTOPEN:
        return {errors::kUnspecified, kCannotOpen + engineText + QStringLiteral(").")};
    default:
        return {errors::kUnspecified,
                QStringLiteral("Error del motor de base de datos: %1.").arg(engineText)};
    }
}

bool cannotOpenFile(const Status& status) {
    return status.number() == errors::kUnspecified && status.description().startsWith(kCannotOpen);
}

} // namespace dovra::db
