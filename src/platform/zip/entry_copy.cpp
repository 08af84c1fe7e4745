#include <zip/entry_copy.h>

#include <zip/aes_authentication.h>
#include <zip/read_archive.h>
#include <zip/replacing_file.h>

#include <array>

namespace dovra::zip {

namespace {

// The traditional encryption checks a password against one byte only, so about one wrong password in 256
// opens the entry and shows only as data that fails to decompress or to match its checksum.
bool showsWrongPassword(int zipError) {
    return zipError == ZIP_ER_CRC || zipError == ZIP_ER_ZLIB || zipError == ZIP_ER_COMPRESSED_DATA ||
           zipError == ZIP_ER_INCONS;
}

Status wrongPassword(const PlannedFile& file) {
    return {status::kBadPassword,
            QStringLiteral("La contraseña de \"%1\" no es válida.").arg(file.storedName)};
}

Status dataFailure(const PlannedFile& file, zip_error_t* error) {
    if (file.encrypted() && showsWrongPassword(zip_error_code_zip(error))) {
        return wrongPassword(file);
    }
    return readFailure(error);
}

// An AE-2 entry (AES with no CRC, checked by its authentication code alone) read to its end, where libzip
// 1.7 reports the CRC it should not have checked.
bool endsWithUncheckableCrc(const PlannedFile& file, zip_error_t* error, quint64 written) {
    const bool aes = file.encryptionMethod == ZIP_EM_AES_128 || file.encryptionMethod == ZIP_EM_AES_192 ||
                     file.encryptionMethod == ZIP_EM_AES_256;
    return aes && file.crc == 0 && written == file.size && zip_error_code_zip(error) == ZIP_ER_CRC;
}

Status sizeMismatch(const PlannedFile& file) {
    if (file.encrypted()) {
        return wrongPassword(file);
    }
    return {status::kCorrupt,
            QStringLiteral("Los datos de \"%1\" no tienen el tamaño declarado.").arg(file.storedName)};
}

} // namespace

Status copyEntry(zip_t* archive, const PlannedFile& file, const QString& folder,
                 const QString& temporaryPrefix, const QByteArray& password) {
    OpenEntry entry(file.encrypted() ? zip_fopen_index_encrypted(archive, file.index, 0, password.constData())
                                     : zip_fopen_index(archive, file.index, 0));
    if (!entry) {
        return dataFailure(file, zip_get_error(archive));
    }
    ReplacingFile output(folder, file.bareName, temporaryPrefix);
    if (Status opened = output.open(); !opened.ok()) {
        return opened;
    }
    std::array<char, 64 * 1024> buffer;
    quint64 written = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (read < 0) {
            zip_error_t* error = zip_file_get_error(entry.get());
            if (!endsWithUncheckableCrc(file, error, written)) {
                return dataFailure(file, error);
            }
            if (!aesEntryAuthenticates(archive, file.index, file.encryptionMethod, password)) {
                return wrongPassword(file);
            }
            break;
        }
        if (read == 0) {
            break;
        }
        // Never more than declared: the declared sizes are what the extraction was allowed to write.
        written += quint64(read);
        if (written > file.size) {
            return sizeMismatch(file);
        }
        if (!output.write(buffer.data(), read)) {
            if (output.full()) {
                return noRoomIn(folder);
            }
            return {status::kWriteFailed, QStringLiteral("No se pudo escribir \"%1\".").arg(file.bareName)};
        }
    }
    if (written != file.size) {
        return sizeMismatch(file);
    }
    return output.commit();
}

} // namespace dovra::zip
