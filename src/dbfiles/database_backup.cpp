#include <dbfiles/database_backup.h>

#include <dbfiles/zip_archives.h>
#include <foundation/parametros.h>
#include <foundation/program.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace dovra {

namespace {

// How long a copy waits, in all, for writers of other workstations to let it read.
constexpr int kBusyRetries = 50;
constexpr int kBusyPauseMs = 100;

BackupResult copyFailure(const ErrorInfo& error) {
    return {BackupResult::Outcome::CopyFailed, error};
}

db::Status engineFailure(sqlite3* db) {
    return {db::errors::kUnspecified, QStringLiteral("No se ha podido copiar la base de datos: %1.")
                                          .arg(QString::fromUtf8(sqlite3_errmsg(db)))};
}

db::Status copyWhole(db::Connection& source, db::Connection& destination) {
    sqlite3_backup* backup = sqlite3_backup_init(destination.handle(), "main", source.handle(), "main");
    if (!backup) {
        return engineFailure(destination.handle());
    }
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < kBusyRetries; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
            break;
        }
        sqlite3_sleep(kBusyPauseMs);
    }
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        return {db::errors::kLock, QStringLiteral("La base de datos está bloqueada por otra conexión.")};
    }
    return rc == SQLITE_DONE ? db::Status::success() : engineFailure(destination.handle());
}

} // namespace

BackupResult CopiarBaseDatos(const QString& database, const QString& archive, const QString& password) {
    db::ConnectionOptions options;
    options.path = database;
    options.password = Parametros::strContrasenaBD;
    options.journalMode = Parametros::journalMode();
    db::Connection source;
    if (db::Status status = source.open(options); !status.ok()) {
        return copyFailure(status);
    }
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        return copyFailure({db::errors::kUnspecified, folder.errorString(), program::name()});
    }
    options.path = folder.filePath(QFileInfo(database).fileName());
    options.journalMode = db::JournalMode::Delete;
    options.createIfMissing = true;
    db::Connection copy;
    if (db::Status status = copy.open(options); !status.ok()) {
        return copyFailure(status);
    }
    if (db::Status status = copyWhole(source, copy); !status.ok()) {
        return copyFailure(status);
    }
    source.close();
    copy.close();
    const zip::Result zipped = Zip::ComprimirFichero(options.path, archive, password);
    if (!zipped.ok()) {
        return {BackupResult::Outcome::ArchiveFailed, {zipped.status, zipped.detail, program::name()}};
    }
    return {};
}

QString archivoCopiaSeguridad(const QString& folder, const QDate& day) {
    return QDir(folder).filePath(program::name() + day.toString(QStringLiteral("yyyyMMdd")) +
                                 QStringLiteral(".zip"));
}

} // namespace dovra
