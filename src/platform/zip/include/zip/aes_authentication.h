#pragma once

#include <QByteArray>
#include <zip.h>

namespace dovra::zip {

// Whether the authentication code of an AES-encrypted entry matches its encrypted data under `password`.
//
// libzip 1.7 checks the CRC of every AES entry, but AE-2 entries (what 7-Zip writes) store 0 there and
// rely on the authentication code alone, so reading them always ends in a CRC error. When that happens the
// extraction checks the code itself with this.
bool aesEntryAuthenticates(zip_t* archive, zip_uint64_t index, zip_uint16_t encryptionMethod,
                           const QByteArray& password);

} // namespace dovra::zip
