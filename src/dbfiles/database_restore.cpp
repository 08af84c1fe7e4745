#include <dbfiles/database_restore.h>

#include <db/sqlite_status.h>
#include <dbfiles/database_proof.h>
#include <dbfiles/database_replacement.h>
#include <dbfiles/zip_archives.h>
#include <zip/extract.h>
#include <zip/replacing_file.h>

#include <QDir>
#include <QFileInfo>

namespace dovra {

namespace {

// No room in the staging folder, told as the room on the database's own disk, which is where it lacks.
zip::Status noRoomBeside(const StagedDatabase& staged) {
    const zip::Status extraction = zip::noRoomIn(QFileInfo(staged.file()).absolutePath());
    return {extraction.number(), db::noRoom(QDir::toNativeSeparators(staged.target())).description() +
                                     QLatin1Char(' ') + extraction.description()};
}

} // namespace

zip::Status stageBackup(const QString& archive, StagedDatabase& staged, const db::PasswordSource& password) {
    if (const ErrorInfo why = staged.failure(); !why.ok()) {
        return {zip::status::kWriteFailed, why.description()};
    }
    QList<zip::ArchiveFile> files;
    if (zip::Status listed = zip::listArchiveFiles(archive, &files); !listed.ok()) {
        return listed;
    }
    if (files.size() != 1) {
        return {files.isEmpty() ? zip::status::kNothingToExtract : zip::status::kRefusedEntry,
                QStringLiteral(
                    "Una copia de seguridad contiene un único fichero, la base de datos; esta contiene "
                    "%1.")
                    .arg(files.size())};
    }
    // The backup's file is written straight under the staged file's name, through a scratch name until it is
    // whole: nothing else is made in the staging folder.
    const QString folder = QFileInfo(staged.file()).absolutePath();
    if (zip::Status extracted = Zip::DescomprimirUnico(archive, folder, QFileInfo(staged.file()).fileName(),
                                                       StagedDatabase::scratchPrefix());
        !extracted.ok()) {
        const bool noRoom = extracted.number() == zip::noRoomIn(folder).number() &&
                            extracted.description() == zip::noRoomIn(folder).description();
        return noRoom ? noRoomBeside(staged) : extracted;
    }
    if (const db::Status check = checkProgramDatabase(staged.file(), password); !check.ok()) {
        // A disk that filled once the file was out (the engine's index or journal beside it cannot be made
        // or grow) is no fault of the backup.
        if (db::isNoRoom(check) || staged.noRoomForFiles()) {
            return noRoomBeside(staged);
        }
        return {zip::status::kCorrupt,
                QStringLiteral("La copia de seguridad no contiene una base de datos de Dovra. %1")
                    .arg(check.description())};
    }
    return {};
}

} // namespace dovra
