#include <db/derived_keys.h>

#include <db/pbkdf2.h>
#include <db/pragma_text.h>
#include <db/secrets.h>

#include <QByteArray>
#include <algorithm>
#include <mutex>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <optional>
#include <sqlite3.h>
#include <vector>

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

// The keys are held by a digest of password and salt, not by the password itself. OpenSSL wipes the
// digest's working state as it frees it.
QByteArray entryName(const QByteArray& password, const QByteArray& salt) {
    QByteArray name(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool done =
        context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
        EVP_DigestUpdate(context, salt.constData(), std::size_t(salt.size())) == 1 &&
        EVP_DigestUpdate(context, password.constData(), std::size_t(password.size())) == 1 &&
        EVP_DigestFinal_ex(context, reinterpret_cast<unsigned char*>(name.data()), &length) == 1;
    EVP_MD_CTX_free(context);
    if (!done) {
        return {};
    }
    name.truncate(qsizetype(length));
    return name;
}

// The engine's text for a raw key, x'<hex>', written straight into its own bytes: no other copy of the key
// is left behind.
QByteArray keyText(const unsigned char* raw, int length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    QByteArray text(qsizetype(2 * length + 3), '\0');
    char* out = text.data();
    *out++ = 'x';
    *out++ = '\'';
    for (int i = 0; i < length; ++i) {
        *out++ = kDigits[raw[i] >> 4];
        *out++ = kDigits[raw[i] & 0x0f];
    }
    *out = '\'';
    return text;
}

class Store {
public:
    ~Store() { forget(); }

    void forget() {
        std::lock_guard lock(mutex_);
        for (Kept& kept : keys_) {
            // The entry is a fast digest of the password: it goes as carefully as the key.
            wipe(kept.entry);
            wipe(kept.text);
        }
        keys_.clear();
    }

    RawKey keyFor(sqlite3* db, const QByteArray& password) {
        const QByteArray salt = saltOf(db);
        std::unique_lock lock(mutex_);
        if (salt.isEmpty() || !derivation().digest) {
            return {};
        }
        RawKey key;
        key.entry = entryName(password, salt);
        if (key.entry.isEmpty()) {
            return {};
        }
        if (const auto kept = std::find_if(keys_.cbegin(), keys_.cend(),
                                           [&](const Kept& entry) { return entry.entry == key.entry; });
            kept != keys_.cend()) {
            key.text = kept->text;
            return key;
        }
        const Derivation how = derivation();
        lock.unlock();
        unsigned char raw[kKeyLength];
        const bool derived = pbkdf2Hmac(how.digest, password, salt, how.rounds, raw, kKeyLength);
        if (derived) {
            key.text = keyText(raw, kKeyLength);
        }
        OPENSSL_cleanse(raw, kKeyLength);
        if (!derived) {
            return {};
        }
        return key;
    }

    void opened(const RawKey& key) {
        std::lock_guard lock(mutex_);
        const bool known = std::any_of(keys_.cbegin(), keys_.cend(),
                                       [&](const Kept& entry) { return entry.entry == key.entry; });
        if (derivation().digest && !known) {
            keys_.push_back({key.entry, key.text});
        }
    }

    std::size_t keptCount() {
        std::lock_guard lock(mutex_);
        return keys_.size();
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
    struct Kept {
        QByteArray entry;
        QByteArray text;
    };

    std::optional<Derivation> derivation_;
    std::vector<Kept> keys_; // a few: one a file's salt and password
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

void forget() {
    store().forget();
}

std::size_t keptCount() {
    return store().keptCount();
}

RawKey::~RawKey() {
    wipe(text);
    wipe(entry);
}

} // namespace dovra::db::derived_keys
