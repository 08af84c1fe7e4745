/*
 * Walks an archive's entries in index order and builds the list of files an extraction will write,
 * without writing any itself. Folder entries are skipped, and the first entry that fails a check
 * ends the walk with its status. The checks build on each other: stat fields are read only once
 * their valid bits are known to be set.
 */
#include <zip/extraction_plan.h>

#include <zip/entry_placement.h>
#include <zip/read_archive.h>

#include <optional>

namespace dovra::zip {

namespace {

std::optional<quint32> unixMode(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX) {
        return std::nullopt;
    }
    // The Unix mode sits in the upper 16 bits: attributes 0x81A40000 give 0x81A4, octal 100644, a
    // regular file.
    return attributes >> 16;
}

Status refused(const QString& name, const QString& why) {
    return {status::kRefusedEntry, QStringLiteral("La entrada \"%1\" %2.").arg(name, why)};
}

} // namespace

// On failure the list keeps the entries planned before the bad one, so use it only after a success
// status.
Status planExtraction(zip_t* archive, quint64 maxTotalSize, QList<PlannedFile>* files) {
    files->clear();
    quint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        zip_stat_t stat;
        if (zip_stat_index(archive, index, 0, &stat) != 0) {
            return readFailure(zip_get_error(archive));
        }
        constexpr zip_uint64_t needed =
            ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        if ((stat.valid & needed) != needed) {
            return {status::kCorrupt, QStringLiteral("La entrada %1 del archivo está incompleta.").arg(i)};
        }
        const QString storedName = QString::fromUtf8(stat.name);
        const EntryPlacement placement = placeEntry(storedName, unixMode(archive, index));
        if (placement.kind == EntryPlacement::Kind::Refused) {
            return refused(storedName, QStringLiteral("no es un fichero que pueda extraerse en la carpeta"));
        }
        if (placement.kind == EntryPlacement::Kind::Folder) {
            continue;
        }
        if (!zip_compression_method_supported(stat.comp_method, 0) ||
            !zip_encryption_method_supported(stat.encryption_method, 0)) {
            return {status::kUnsupported,
                    QStringLiteral("La entrada \"%1\" usa un método de compresión o cifrado no admitido.")
                        .arg(storedName)};
        }
        // Subtracting avoids an overflowing sum, and total never exceeds the limit. With a limit
        // of 100 and a total of 70, size 30 passes and 31 is refused.
        if (stat.size > maxTotalSize - total) {
            return refused(storedName, QStringLiteral("supera el tamaño máximo admitido"));
        }
        total += stat.size;
        // The CRC is optional, unlike the fields in needed; 0 stands for an absent one.
        const quint32 crc = (stat.valid & ZIP_STAT_CRC) ? stat.crc : 0;
        *files << PlannedFile{index, storedName, placement.bareName, stat.size, crc, stat.encryption_method};
    }
    return {};
}

} // namespace dovra::zip
