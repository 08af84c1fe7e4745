/*
 * Makes a backup in two steps: a database is copied through SQLite into a temporary folder, then
 * that copy is zipped under a password. DatabaseCopy ties the two together, since it owns the
 * folder as well as the path, so it must outlive the zipping. Failures come back as values, and
 * nothing is shown to the user here.
 */
#include <dbfiles/database_backup.h>

#include <db/online_backup.h>
#include <db/sqlite_status.h>
#include <dbfiles/zip_archives.h>
#include <foundation/parametros.h>
#include <foundation/program.h>
#include <zip/compress.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace dovra {

DatabaseCopy::DatabaseCopy(std::unique_ptr<QTemporaryDir> folder, QString file)
    : folder_(std::move(folder)), file_(std::move(file)) {}
DatabaseCopy::DatabaseCopy(DatabaseCopy&&) noexcept = default;
DatabaseCopy::~DatabaseCopy() = default;

result::Result<DatabaseCopy, ShownFailures> CopiarBaseDatos(const QString& database) {
    db::ConnectionOptions options;
    options.path = database;
    options.password = &Parametros::databasePassword;
    options.journalMode = Parametros::journalMode();
    db::Connection source;
    if (db::Status status = source.open(options); !status.ok()) {
        return ErrorInfo(status);
    }
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        return ErrorInfo(db::errors::kUnspecified, folder->errorString(), program::name());
    }
    options.path = folder->filePath(QFileInfo(database).fileName());
    // The copy reuses the source's password but not its journal mode: with a rollback journal the
    // closed copy is one whole file, with no "-wal" beside it that the zip would miss.
    options.journalMode = db::JournalMode::Delete;
    options.createIfMissing = true;
    db::Connection copy;
    if (db::Status status = copy.open(options); !status.ok()) {
        return ErrorInfo(status);
    }
    if (db::Status status = db::copyDatabase(source, copy); !status.ok()) {
        return ErrorInfo(status);
    }
    source.close();
    copy.close();
    // QTemporaryDir deletes its folder when destroyed, so moving it into the result keeps the file
    // alive for the caller.
    return DatabaseCopy(std::move(folder), options.path);
}

zip::Status ArchivarCopia(const DatabaseCopy& copy, const QString& archive, const QString& password) {
    const zip::Status zipped = Zip::ComprimirFichero(copy.file(), archive, password);
    // Told as the restore tells it: the want of room on the archive's disk first.
    if (zipped.description() == zip::noRoomForArchive(archive).description()) {
        // The number stays that of the zip failure; only the text gains a leading sentence.
        return {zipped.number(), db::noRoom(QDir::toNativeSeparators(archive)).description() +
                                     QLatin1Char(' ') + zipped.description()};
    }
    return zipped;
}

QString archivoCopiaSeguridad(const QString& folder, const QDate& day) {
    // For 5 March 2024 the name ends in "20240305.zip", so two backups on one day into one folder
    // share a path.
    return QDir(folder).filePath(program::name() + day.toString(QStringLiteral("yyyyMMdd")) +
                                 QStringLiteral(".zip"));
}

} // namespace dovra
