#include <db/secrets.h>

#include <openssl/crypto.h>

namespace dovra::db {

void wipe(QByteArray& secret) {
    if (secret.isDetached() && !secret.isEmpty()) {
        OPENSSL_cleanse(secret.data(), std::size_t(secret.size()));
    }
    secret.clear();
}

} // namespace dovra::db
