#include <db/derived_keys.h>

#include <db/pragma_text.h>

#include <QCryptographicHash>
#include <QHash>
#include <mutex>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <optional>
#include <sqlite3.h>

namespace dovra::db::derived_keys {
namespace {

constexpr qint64 kSaltLength = 16;
constexpr int kKeyLength = 32;

// How the engine linked turns a password into a key, read from its defaults once.
struct Derivation {
    const EVP_MD* digest = nullptr; // null: not known here
    int rounds = 0;
};

Derivation readDerivation() {
    Derivation derivation;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        derivation.rounds = pragmaText(db, "PRAGMA cipher_default_kdf_iter").toInt();
        // Engines before version 4 name no algorithm: they derive with HMAC-SHA1.
        const QString algorithm = pragmaText(db, "PRAGMA cipher_default_kdf_algorithm");
        if (algorithm.isEmpty() || algorithm == QLatin1String("PBKDF2_HMAC_SHA1")) {
            derivation.digest = EVP_sha1();
        } else if (algorithm == QLatin1String("PBKDF2_HMAC_SHA256")) {
            derivation.digest = EVP_sha256();
        } else if (algorithm == QLatin1String("PBKDF2_HMAC_SHA512")) {
            derivation.digest = EVP_sha512();
        }
    }
    sqlite3_close(db);
    if (derivation.rounds <= 0) {
        derivation.digest = nullptr;
    }
    return derivation;
}

QByteArray saltOf(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods) {
        return {};
    }
    QByteArray salt(kSaltLength, '\0');
    // A file shorter than the salt (a new one) is a short read.
    return file->pMethods->xRead(file, salt.data(), int(kSaltLength), 0) == SQLITE_OK ? salt : QByteArray();
}

// The keys are held by a digest of password and salt, not by the password itself.
QByteArray entryName(const QByteArray& password, const QByteArray& salt) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(password);
    return hash.result();
}

class Store {
public:
    ~Store() {
        for (QByteArray& key : keys_) {
            OPENSSL_cleanse(key.data(), std::size_t(key.size()));
        }
    }

    RawKey keyFor(sqlite3* db, const QByteArray& password) {
        const QByteArray salt = saltOf(db);
        std::unique_lock lock(mutex_);
        if (salt.isEmpty() || !derivation().digest) {
            return {};
        }
        RawKey key{{}, entryName(password, salt)};
        if (const auto kept = keys_.constFind(key.entry); kept != keys_.cend()) {
            key.text = *kept;
            return key;
        }
        const Derivation how = derivation();
        lock.unlock();
        unsigned char raw[kKeyLength];
        if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                              reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                              how.rounds, how.digest, kKeyLength, raw) != 1) {
            return {};
        }
        key.text = "x'" + QByteArray(reinterpret_cast<const char*>(raw), kKeyLength).toHex() + "'";
        OPENSSL_cleanse(raw, kKeyLength);
        return key;
    }

    void opened(const RawKey& key) {
        std::lock_guard lock(mutex_);
        if (derivation().digest) {
            keys_.insert(key.entry, key.text);
        }
    }

    void disagreed() {
        std::lock_guard lock(mutex_);
        derivation_ = Derivation{};
    }

private:
    const Derivation& derivation() {
        if (!derivation_) {
            derivation_ = readDerivation();
        }
        return *derivation_;
    }

    std::mutex mutex_;
    std::optional<Derivation> derivation_;
    QHash<QByteArray, QByteArray> keys_;
};

Store& store() {
    static Store instance;
    return instance;
}

} // namespace

RawKey keyFor(sqlite3* db, const QByteArray& password) {
    return store().keyFor(db, password);
}

void opened(const RawKey& key) {
    store().opened(key);
}

void disagreed() {
    store().disagreed();
}

} // namespace dovra::db::derived_keys
