#include <db/pbkdf2.h>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <vector>

using namespace dovra::db;

namespace {

QByteArray derived(const EVP_MD* digest, const QByteArray& password, const QByteArray& salt, int rounds,
                   int length) {
    QByteArray key(length, '\0');
    EXPECT_TRUE(
        pbkdf2Hmac(digest, password, salt, rounds, reinterpret_cast<unsigned char*>(key.data()), length));
    return key;
}

QByteArray openssl(const EVP_MD* digest, const QByteArray& password, const QByteArray& salt, int rounds,
                   int length) {
    QByteArray key(length, '\0');
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                rounds, digest, length, reinterpret_cast<unsigned char*>(key.data())),
              1);
    return key;
}

TEST(Pbkdf2, KnownKey) {
    // RFC 6070, PBKDF2-HMAC-SHA1.
    EXPECT_EQ(derived(EVP_sha1(), "password", "salt", 4096, 20).toHex(),
              "4b007901b765489abead49d926f721d065a429c1");
}

// Every digest the engine may derive with, over passwords shorter, as long as and longer than a block (the
// HMAC key is then the password's digest), salts and key lengths that end inside, on and past a block of
// the digest, as OpenSSL derives them. SHA-384 goes to OpenSSL itself.
TEST(Pbkdf2, SameKeysAsOpenSsl) {
    const std::vector<QByteArray> passwords = {QByteArray(),
                                               "clave",
                                               QByteArray(64, 'p'),
                                               QByteArray(65, 'q'),
                                               QByteArray(128, 'r'),
                                               QByteArray(129, 's'),
                                               QStringLiteral("Contraseña ñandú €").toUtf8()};
    const std::vector<QByteArray> salts = {
        QByteArray(), QByteArray::fromHex("00ff10203040506070809a0b0c0d0e0f"), QByteArray(200, 'x')};
    for (const EVP_MD* digest : {EVP_sha1(), EVP_sha256(), EVP_sha512(), EVP_sha384()}) {
        for (const QByteArray& password : passwords) {
            for (const QByteArray& salt : salts) {
                for (const int rounds : {1, 2, 257}) {
                    for (const int length : {1, 20, 32, 64, 100}) {
                        EXPECT_EQ(derived(digest, password, salt, rounds, length),
                                  openssl(digest, password, salt, rounds, length))
                            << EVP_MD_get0_name(digest) << " password " << password.size() << " salt "
                            << salt.size() << " rounds " << rounds << " length " << length;
                    }
                }
            }
        }
    }
}

TEST(Pbkdf2, RefusesWhatDerivesNothing) {
    unsigned char key[32];
    EXPECT_FALSE(pbkdf2Hmac(nullptr, "clave", "sal", 10, key, 32));
    EXPECT_FALSE(pbkdf2Hmac(EVP_sha1(), "clave", "sal", 0, key, 32));
    EXPECT_FALSE(pbkdf2Hmac(EVP_sha1(), "clave", "sal", 10, key, 0));
}

} // namespace
