#include <dbfiles/database_backup.h>

#include <db/online_backup.h>
#include <dbfiles/zip_archives.h>
#include <foundation/parametros.h>
#include <foundation/program.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace dovra {

namespace {

BackupResult copyFailure(const ErrorInfo& error) {
    return {BackupResult::Outcome::CopyFailed, error};
}

} // namespace

BackupResult CopiarBaseDatos(const QString& database, const QString& archive, const QString& password) {
    db::ConnectionOptions options;
    options.path = database;
    options.password = &Parametros::databasePassword;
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
    if (db::Status status = db::copyDatabase(source, copy); !status.ok()) {
        return copyFailure(status);
    }
    source.close();
    copy.close();
    const zip::Status zipped = Zip::ComprimirFichero(options.path, archive, password);
    if (!zipped.ok()) {
        return {BackupResult::Outcome::ArchiveFailed,
                {zipped.number(), zipped.description(), program::name()}};
    }
    return {};
}

QString archivoCopiaSeguridad(const QString& folder, const QDate& day) {
    return QDir(folder).filePath(program::name() + day.toString(QStringLiteral("yyyyMMdd")) +
                                 QStringLiteral(".zip"));
}

} // namespace dovra
