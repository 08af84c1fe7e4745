/*
 * Opens zip archives for reading and turns libzip errors into the status numbers callers act on.
 * Failures to open and later read errors both go through readFailure, so they share one mapping
 * and one message form.
 */
#include <zip/read_archive.h>

#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace dovra::zip {

namespace {

int statusOfReadError(int zipError) {
    switch (zipError) {
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
    case ZIP_ER_NOZIP:
        return status::kNotAnArchive;
    case ZIP_ER_EOF:
        return status::kTruncated;
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return status::kBadPassword;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_MULTIDISK:
        return status::kUnsupported;
    case ZIP_ER_MEMORY:
        return status::kProcedureFailed;
    // Codes without a case of their own, such as a CRC mismatch, count as damage.
    default:
        return status::kCorrupt;
    }
}

} // namespace

Status readFailure(zip_error_t* error) {
    return {statusOfReadError(zip_error_code_zip(error)),
            QStringLiteral("Error al leer el archivo comprimido: %1")
                .arg(QString::fromUtf8(zip_error_strerror(error)))};
}

void EntryCloser::operator()(zip_file_t* entry) const {
    zip_fclose(entry);
}

ReadArchive::~ReadArchive() {
    if (archive_) {
        zip_discard(archive_);
    }
}

Status ReadArchive::open(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        return {status::kNotAnArchive, QStringLiteral("No es un fichero: %1").arg(path)};
    }
    int code = ZIP_ER_OK;
    // ZIP_CHECKCONS adds consistency checks on opening, so an archive whose headers disagree fails
    // here.
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive_) {
        // Without a handle there is only the code, so a temporary error object is built from it.
        // Its text is copied into the status before zip_error_fini releases it.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        Status failure = readFailure(&error);
        zip_error_fini(&error);
        return failure;
    }
    return {};
}

} // namespace dovra::zip
