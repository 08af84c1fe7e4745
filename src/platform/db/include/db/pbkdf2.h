#pragma once

#include <QByteArray>
#include <openssl/types.h>

namespace dovra::db {

// PBKDF2 with HMAC (RFC 8018): the same key as OpenSSL's PKCS5_PBKDF2_HMAC for the same arguments. For
// SHA-1, SHA-256 and SHA-512 the keyed inner and outer states are hashed once and every round is two
// compressions on copies of them; OpenSSL's general path builds its hashing contexts anew each round,
// which doubles the time of the engine's tens of thousands of rounds. SHA-1 blocks are derived two at a
// time on the processor's SHA instructions where it has them; elsewhere a key of several blocks has its
// later half derived on a second thread. Other digests go to OpenSSL. False where the key could not be
// derived; the working state is wiped either way.
bool pbkdf2Hmac(const EVP_MD* digest, const QByteArray& password, const QByteArray& salt, int rounds,
                unsigned char* key, int keyLength);

} // namespace dovra::db
