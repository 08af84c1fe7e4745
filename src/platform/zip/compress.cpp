/*
 * Packs one regular file as the sole entry of a new ZIP archive, encrypted if there is a password.
 * compressFile() checks its arguments and turns exceptions into a status; writeArchive() then
 * queues the entry in libzip, which reads the file and writes the archive only in zip_close.
 * Failures after the archive is opened go through discard(), which releases it and reports why.
 */
#include <zip/compress.h>

#include <zip/password_forms.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <exception>
#include <zip.h>

namespace dovra::zip {

namespace {

// The source file is read while the archive is being written, so a failure to write can really be
// a failure to read that file.
int statusOfWriteError(int zipError) {
    switch (zipError) {
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
        return status::kFileNotReadable;
    case ZIP_ER_TMPOPEN:
        return status::kArchiveNotCreated;
    case ZIP_ER_MEMORY:
        return status::kProcedureFailed;
    default:
        return status::kArchiveWriteFailed;
    }
}

// Takes the archive's error and drops everything written so far, the temporary file included. A disk with
// no room left for the archive (its bytes, an entry for the temporary file, the user's quota) is told so.
Status discard(zip_t* archive, const QString& path) {
    // The error belongs to the archive, so its code and text must be taken before zip_discard
    // frees it. The system code means something only for errors of type ZIP_ET_SYS.
    zip_error_t* error = zip_get_error(archive);
    const int systemError = zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
    const Status failure = systemError == ENOSPC || systemError == EDQUOT
                               ? noRoomForArchive(path)
                               : Status{statusOfWriteError(zip_error_code_zip(error)),
                                        QStringLiteral("Error al escribir el archivo comprimido: %1")
                                            .arg(QString::fromUtf8(zip_error_strerror(error)))};
    zip_discard(archive);
    return failure;
}

Status writeArchive(const QString& file, const QString& archive, const QByteArray& password,
                    const QString& entryName) {
    int code = ZIP_ER_OK;
    // ZIP_TRUNCATE ignores the entries of an archive already at that path.
    zip_t* output = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!output) {
        // With no archive there is no error object to ask, so one is built from the code to get
        // its text.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const Status failure{status::kArchiveNotCreated,
                             QStringLiteral("No se puede crear el archivo comprimido \"%1\": %2")
                                 .arg(archive, QString::fromUtf8(zip_error_strerror(&error)))};
        zip_error_fini(&error);
        return failure;
    }
    // From offset 0, with -1 for the whole length.
    zip_source_t* source = zip_source_file(output, QFile::encodeName(file).constData(), 0, -1);
    if (!source) {
        return discard(output, archive);
    }
    // Once added, the source belongs to the archive; only if adding fails must it be freed here.
    const zip_int64_t index = zip_file_add(output, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return discard(output, archive);
    }
    if (!password.isEmpty() &&
        zip_file_set_encryption(output, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, password.constData()) != 0) {
        return discard(output, archive);
    }
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    if (zip_close(output) != 0) {
        return discard(output, archive);
    }
    return {};
}

} // namespace

Status noRoomForArchive(const QString& archive) {
    return {status::kArchiveWriteFailed,
            QStringLiteral("No hay espacio en el disco para escribir el archivo comprimido \"%1\".")
                .arg(archive)};
}

Status compressFile(const QString& file, const QString& archive, const QString& password,
                    const QString& entryName) {
    try {
        const QString name = entryName.isEmpty() ? QFileInfo(file).fileName() : entryName;
        const QByteArrayList forms = passwordForms(password);
        // The entry name must be a bare file name, with no folder separator of either kind. At
        // least one password form is needed, since the first is used below.
        if (name.contains(u'/') || name.contains(u'\\') || forms.isEmpty()) {
            return {status::kBadParameters,
                    QStringLiteral("El nombre de la entrada o la contraseña no son válidos.")};
        }
        // Only a regular file: reading a pipe or a device could block or never end.
        if (!QFileInfo(file).isFile()) {
            return {status::kFileNotReadable,
                    QStringLiteral("No se puede leer el fichero \"%1\".").arg(file)};
        }
        return writeArchive(file, archive, forms.first(), name);
    } catch (const std::exception& error) {
        return {status::kProcedureFailed, QString::fromLocal8Bit(error.what())};
    }
}

} // namespace dovra::zip
