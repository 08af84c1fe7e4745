#include <spreadsheet/zip_package.h>

#include <memory>
#include <zip.h>

namespace dovra::spreadsheet {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

Status damaged(const QString& detail) {
    return Status::failure(
        QStringLiteral("El archivo no es un libro válido o está dañado (%1).").arg(detail));
}

Status passwordProtected() {
    return Status::failure(QStringLiteral("El libro está protegido con contraseña y no se puede leer."));
}

} // namespace

Result<ZipPackage> ZipPackage::read(const QByteArray& archive) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return damaged(QStringLiteral("sin memoria"));
    }
    std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!zip) {
        zip_source_free(source);
        const QString detail = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return damaged(detail);
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0 || count > kMaxEntries) {
        return damaged(QStringLiteral("demasiadas entradas"));
    }
    ZipPackage package;
    qint64 total = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(zip.get(), zip_uint64_t(index), 0, &stat) != 0) {
            return damaged(QString::fromUtf8(zip_strerror(zip.get())));
        }
        const QString name = QString::fromUtf8(stat.name);
        if (name.endsWith(u'/')) {
            continue; // a folder entry carries nothing
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            return passwordProtected();
        }
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(zip.get(), zip_uint64_t(index), 0));
        if (!file) {
            return damaged(QString::fromUtf8(zip_strerror(zip.get())));
        }
        // The sizes in the archive's directory may lie: read in pieces and stop at the limit.
        QByteArray data;
        char buffer[65536];
        for (;;) {
            const zip_int64_t read = zip_fread(file.get(), buffer, sizeof buffer);
            if (read < 0) {
                return damaged(QString::fromUtf8(zip_file_strerror(file.get())));
            }
            if (read == 0) {
                break;
            }
            total += read;
            if (data.size() + read > kMaxEntrySize || total > kMaxTotalSize) {
                return Status::failure(
                    QStringLiteral("El libro es demasiado grande para leerlo (la parte %1 supera el límite).")
                        .arg(name));
            }
            data.append(buffer, qsizetype(read));
        }
        package.entries_.append({name, std::move(data)});
    }
    return package;
}

const ZipPackage::Entry* ZipPackage::find(const QString& name) const {
    for (const Entry& entry : entries_) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

void ZipPackage::put(const QString& name, QByteArray data) {
    for (Entry& entry : entries_) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            entry.data = std::move(data);
            return;
        }
    }
    entries_.append({name, std::move(data)});
}

void ZipPackage::remove(const QString& name) {
    entries_.removeIf([&](const Entry& entry) { return entry.name.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace dovra::spreadsheet
