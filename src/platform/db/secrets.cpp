/*
 * Overwrites a secret's buffer before releasing it, but only when no other copy shares it: data()
 * would detach, and just the new copy be cleansed.
 */
#include <db/secrets.h>

#include <openssl/crypto.h>

namespace dovra::db {

void wipe(QByteArray& secret) {
    if (secret.isDetached() && !secret.isEmpty()) {
        OPENSSL_cleanse(secret.data(), std::size_t(secret.size()));
    }
    secret.clear();
}

void wipe(QString& secret) {
    if (secret.isDetached() && !secret.isEmpty()) {
        OPENSSL_cleanse(secret.data(), std::size_t(secret.size()) * sizeof(QChar));
    }
    secret.clear();
}

} // namespace dovra::db
