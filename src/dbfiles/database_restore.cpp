#include <dbfiles/database_restore.h>

#include <dbfiles/database_proof.h>
#include <dbfiles/database_replacement.h>
#include <dbfiles/zip_archives.h>
#include <zip/extract.h>

#include <QDir>
#include <QFile>

namespace dovra {

zip::Status stageBackup(const QString& archive, StagedDatabase& staged, const db::PasswordSource& password) {
    if (const QString why = staged.failure(); !why.isEmpty()) {
        return {zip::status::kWriteFailed, why};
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
    const QString folder = staged.scratch(QStringLiteral("copia"));
    if (!QDir().mkdir(folder)) {
        return {zip::status::kWriteFailed,
                QStringLiteral("No se puede crear la carpeta \"%1\".").arg(folder)};
    }
    if (zip::Status extracted = Zip::DescomprimirFichero(archive, folder); !extracted.ok()) {
        return extracted;
    }
    if (!QFile::rename(QDir(folder).filePath(files.first().name), staged.file())) {
        return {zip::status::kWriteFailed,
                QStringLiteral("No se puede preparar la base de datos de la copia de seguridad.")};
    }
    if (const db::Status check = checkProgramDatabase(staged.file(), password); !check.ok()) {
        return {zip::status::kCorrupt,
                QStringLiteral("La copia de seguridad no contiene una base de datos de Dovra. %1")
                    .arg(check.description())};
    }
    return {};
}

} // namespace dovra
