#pragma once

#include <QByteArray>
#include <openssl/types.h>

namespace dovra::db {

// Where a SHA-1 key is derived: on the processor's SHA instructions where it has them, else on the general
// path; General takes the general path on every processor (the tests check both against each other).
enum class Sha1Path { Fastest, General };

// PBKDF2 with HMAC (RFC 8018): the same key as OpenSSL's PKCS5_PBKDF2_HMAC for the same arguments. For
// SHA-1, SHA-256 and SHA-512 the keyed inner and outer states are hashed once and every round is two
// digests on copies of them (OpenSSL's EVP contexts), where OpenSSL's own derivation keys its HMAC anew
// each round. SHA-1 blocks are derived two at a time on the processor's SHA instructions where it has
// them; on the general path a key of several blocks has its later half derived on a second thread. Other
// digests go to OpenSSL. False where the key could not be derived; the working state is wiped either way.
bool pbkdf2Hmac(const EVP_MD* digest, const QByteArray& password, const QByteArray& salt, int rounds,
                unsigned char* key, int keyLength, Sha1Path path = Sha1Path::Fastest);

} // namespace dovra::db
