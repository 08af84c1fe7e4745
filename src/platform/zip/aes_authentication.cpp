/*
 * Checks a WinZip AES entry against its authentication code without decrypting it. Keys are
 * derived from the password and the entry's salt, the encrypted data is run through HMAC-SHA1, and
 * the result is compared with the code stored at the entry's end. A wrong password gives other
 * keys and so a mismatch; an entry that is not AES, is too short or cannot be read also gives
 * false.
 */
#include <zip/aes_authentication.h>

#include <zip/read_archive.h>

#include <QMessageAuthenticationCode>
#include <QtEndian>
#include <algorithm>

namespace dovra::zip {

namespace {

constexpr int kVerifierLength = 2;
constexpr int kCodeLength = 10;
// Fixed by the format: another count would derive different keys.
constexpr int kKeyDerivationRounds = 1000;

int keyLength(zip_uint16_t encryptionMethod) {
    switch (encryptionMethod) {
    case ZIP_EM_AES_128:
        return 16;
    case ZIP_EM_AES_192:
        return 24;
    case ZIP_EM_AES_256:
        return 32;
    default:
        return 0;
    }
}

QByteArray hmacSha1(const QByteArray& key, const QByteArray& message) {
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha1);
}

// PBKDF2 with HMAC-SHA1, as the WinZip AES format derives its keys.
QByteArray deriveKeys(const QByteArray& password, const QByteArray& salt, int length) {
    // Each block gives 20 bytes. AES-256 needs 2 * 32 + 2 = 66, so four blocks make 80 and the
    // last 14 are cut off.
    QByteArray keys;
    for (quint32 block = 1; keys.size() < length; ++block) {
        QByteArray blockNumber(4, '\0');
        qToBigEndian(block, blockNumber.data());
        QByteArray round = hmacSha1(password, salt + blockNumber);
        QByteArray sum = round;
        // Starts at 1 because the first round was computed above.
        for (int i = 1; i < kKeyDerivationRounds; ++i) {
            round = hmacSha1(password, round);
            for (qsizetype j = 0; j < sum.size(); ++j) {
                sum[j] = char(sum[j] ^ round[j]);
            }
        }
        keys += sum;
    }
    return keys.left(length);
}

} // namespace

bool aesEntryAuthenticates(zip_t* archive, zip_uint64_t index, zip_uint16_t encryptionMethod,
                           const QByteArray& password) {
    const int keySize = keyLength(encryptionMethod);
    zip_stat_t stat;
    if (keySize == 0 || zip_stat_index(archive, index, 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_COMP_SIZE) == 0) {
        return false;
    }
    // The raw entry: salt (half the key's length), password verifier, encrypted data, authentication code.
    const int saltLength = keySize / 2;
    // For AES-256 this is 16 + 2 = 18 bytes, so with the 10-byte code an entry shorter than 28 is
    // refused and the subtraction below cannot wrap.
    const quint64 headerLength = quint64(saltLength + kVerifierLength);
    if (stat.comp_size < headerLength + kCodeLength) {
        return false;
    }
    OpenEntry raw(zip_fopen_index(archive, index, ZIP_FL_ENCRYPTED));
    if (!raw) {
        return false;
    }
    // Reads stop at the end of each part, never past the last byte, where libzip would check its CRC.
    const auto readPart = [&](QByteArray& part, qsizetype length) {
        part.resize(length);
        return zip_fread(raw.get(), part.data(), zip_uint64_t(length)) == length;
    };
    QByteArray header;
    if (!readPart(header, qsizetype(headerLength))) {
        return false;
    }
    // The derived bytes are, in order, the encryption key, the authentication key and the
    // verifier; only the middle part is used here.
    const QByteArray keys = deriveKeys(password, header.left(saltLength), 2 * keySize + kVerifierLength);
    QMessageAuthenticationCode code(QCryptographicHash::Sha1, keys.mid(keySize, keySize));
    QByteArray chunk;
    for (quint64 left = stat.comp_size - headerLength - kCodeLength; left > 0;) {
        const auto length = qsizetype(std::min<quint64>(left, 64 * 1024));
        if (!readPart(chunk, length)) {
            return false;
        }
        code.addData(chunk);
        left -= quint64(length);
    }
    QByteArray storedCode;
    // The format stores just the first 10 of the 20 HMAC bytes.
    return readPart(storedCode, kCodeLength) && code.result().left(kCodeLength) == storedCode;
}

} // namespace dovra::zip
