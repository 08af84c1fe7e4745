#include <db/pbkdf2.h>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <vector>

using namespace dovra::db;

namespace {

QByteArray derived(const EVP_MD* digest, const QByteArray& password, const QByteArray& salt, int rounds,
                   int length, Sha1Path path = Sha1Path::Fastest) {
    QByteArray key(length, '\0');
    EXPECT_TRUE(pbkdf2Hmac(digest, password, salt, rounds, reinterpret_cast<unsigned char*>(key.data()),
                           length, path));
    return key;
}

// SHA-1 derives on the processor's SHA instructions where it has them; the general path is taken on every
// processor when asked, so both are checked here whatever the machine.
const Sha1Path kPaths[] = {Sha1Path::Fastest, Sha1Path::General};

QByteArray openssl(const EVP_MD* digest, const QByteArray& password, const QByteArray& salt, int rounds,
                   int length) {
    QByteArray key(length, '\0');
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                rounds, digest, length, reinterpret_cast<unsigned char*>(key.data())),
              1);
    return key;
}

TEST(Pbkdf2, KnownKeys) {
    for (const Sha1Path path : kPaths) {
        // RFC 6070, PBKDF2-HMAC-SHA1: one block, and two blocks of which the second is cut.
        EXPECT_EQ(derived(EVP_sha1(), "password", "salt", 4096, 20, path).toHex(),
                  "4b007901b765489abead49d926f721d065a429c1");
        EXPECT_EQ(derived(EVP_sha1(), "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt",
                          4096, 25, path)
                      .toHex(),
                  "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
    }
}

// The engine's own derivation: 64,000 rounds of SHA-1 for a 32-byte key, two blocks, on both paths.
TEST(Pbkdf2, TheEnginesKeyOnBothPaths) {
    const QByteArray salt = QByteArray::fromHex("8e3c1f0a5b2d4c6e7f8091a2b3c4d5e6");
    const QByteArray expected = openssl(EVP_sha1(), "Contraseña", salt, 64000, 32);
    for (const Sha1Path path : kPaths) {
        EXPECT_EQ(derived(EVP_sha1(), "Contraseña", salt, 64000, 32, path), expected);
    }
}

// Every digest the engine may derive with, over passwords shorter, as long as and longer than a block (the
// HMAC key is then the password's digest), salts and key lengths that end inside, on and past a block of
// the digest, as OpenSSL derives them, on both of SHA-1's paths. SHA-384 goes to OpenSSL itself.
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
                        const QByteArray expected = openssl(digest, password, salt, rounds, length);
                        for (const Sha1Path path : kPaths) {
                            EXPECT_EQ(derived(digest, password, salt, rounds, length, path), expected)
                                << EVP_MD_get0_name(digest) << " password " << password.size() << " salt "
                                << salt.size() << " rounds " << rounds << " length " << length << " path "
                                << int(path);
                        }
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
