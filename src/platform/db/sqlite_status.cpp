#include <db/sqlite_status.h>

#include <db/room_probe.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sqlite3.h>

namespace dovra::db {

namespace {

const QString kCannotOpen = QStringLiteral("No se puede abrir el fichero de base de datos (");
const QString kNoRoom = QStringLiteral("No queda espacio en el disco que guarda el fichero (");

const QString kNoRoomEnd = QStringLiteral(").");

// A write the disk had no room for, whatever the engine made of it: a full database, an I/O error where
// the shared-memory index beside the file could not grow, or a file it could not open (a journal) where the
// disk has no entry left for a new file. The engine keeps no trace of why an open failed (its system error
// is that of a later look-up), so the disk is asked.
bool failedForRoom(sqlite3* db, int resultCode) {
    const int primary = resultCode & 0xff;
    if (primary == SQLITE_FULL) {
        return true;
    }
    if (!db) {
        return false;
    }
    if (primary == SQLITE_CANTOPEN) {
        const char* file = sqlite3_db_filename(db, "main");
        return file && *file && noRoomForFile(probeBeside(QFile::decodeName(file)));
    }
    return primary == SQLITE_IOERR && isNoRoomError(sqlite3_system_errno(db));
}

} // namespace

bool isNoRoomError(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT;
}

Status noRoom(const QString& detail) {
    return {errors::kUnspecified, kNoRoom + detail + kNoRoomEnd};
}

QString noRoomSentence(const Status& status) {
    const QString& text = status.description();
    const qsizetype start = text.indexOf(kNoRoom);
    if (start < 0) {
        return {};
    }
    const qsizetype end = text.indexOf(kNoRoomEnd, start + kNoRoom.size());
    return end < 0 ? text.mid(start) : text.mid(start, end + kNoRoomEnd.size() - start);
}

Status statusFromSqlite(sqlite3* db, int resultCode) {
    const QString engineText = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
    if (failedForRoom(db, resultCode)) {
        // The sentence names the file whose disk is full, as every other want of room is told; the
        // engine's own text only where no file is known.
        const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
        return noRoom(file && *file ? QDir::toNativeSeparators(QFile::decodeName(file)) : engineText);
    }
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

bool isNoRoom(const Status& status) {
    return status.description().contains(kNoRoom);
}

bool cannotOpenFile(const Status& status) {
    return status.number() == errors::kUnspecified && status.description().startsWith(kCannotOpen);
}

} // namespace dovra::db
