/*
 * Makes and checks stored passwords in two forms: an Argon2 hash from libsodium, and an older
 * decimal digest worked out from the character codes. hashPassword() writes the first form only.
 * verifyPassword() recognises the form by its prefix and reports a match on the old digest
 * separately, so that the caller can tell which one the account holds.
 */
#include <foundation/password_digest.h>

#include <QByteArray>
#include <db/secrets.h>
#include <sodium.h>

namespace dovra::Parametros {
namespace {

// Characters 0x80-0x9F of Windows-1252, by code point; the five unassigned bytes stand for themselves
// as Windows converts them, and anything else outside the code page counts as "?".
int windows1252Code(char16_t unit) {
    // Outside 0x80-0x9F, code points up to 0xFF equal their Windows-1252 byte, so the switch
    // handles just that block and what lies above 0xFF.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return unit;
    }
    switch (unit) {
    case 0x20AC:
        return 0x80;
    case 0x201A:
        return 0x82;
    case 0x0192:
        return 0x83;
    case 0x201E:
        return 0x84;
    case 0x2026:
        return 0x85;
    case 0x2020:
        return 0x86;
    case 0x2021:
        return 0x87;
    case 0x02C6:
        return 0x88;
    case 0x2030:
        return 0x89;
    case 0x0160:
        return 0x8A;
    case 0x2039:
        return 0x8B;
    case 0x0152:
        return 0x8C;
    case 0x017D:
        return 0x8E;
    case 0x2018:
        return 0x91;
    case 0x2019:
        return 0x92;
    case 0x201C:
        return 0x93;
    case 0x201D:
        return 0x94;
    case 0x2022:
        return 0x95;
    case 0x2013:
        return 0x96;
    case 0x2014:
        return 0x97;
    case 0x02DC:
        return 0x98;
    case 0x2122:
        return 0x99;
    case 0x0161:
        return 0x9A;
    case 0x203A:
        return 0x9B;
    case 0x0153:
        return 0x9C;
    case 0x017E:
        return 0x9E;
    case 0x0178:
        return 0x9F;
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
        return unit;
    default:
        return '?';
    }
}

constexpr int kMinimumLength = 30;
constexpr int kWindowLength = 10;
constexpr int kWindowStep = 9;

// sodium_init() returns a negative number on failure and 1 when already initialised. The static
// runs it once and keeps the answer, so a failure lasts for the whole run.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

// Each code plus its one-based position is put in front of the earlier ones, and the plain sum of
// the codes is then appended until there are 30 digits. "AB" gives 66, then 68 before it: "6866",
// followed by nine times "131", 31 digits in all.
double CifrarContrasena(const QString& texto) {
    QString s;
    qint64 total = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const int code = windows1252Code(texto.at(i).unicode());
        s.prepend(QString::number(code + i + 1));
        total += code;
    }
    const QString totalText = QString::number(total);
    while (s.size() < kMinimumLength) {
        s += totalText;
    }
    double sum = 0;
    // Windows of ten digits that overlap by one; the last digits of s are never read.
    for (qsizetype start = 0; start + kWindowLength + 1 < s.size(); start += kWindowStep) {
        // For those 31 digits the windows start at 0, 9 and 18: 6866131131 + 1131131131 +
        // 1131131131 = 9128393393. Stored digests depend on this exact arithmetic, so a change to
        // any step stops them matching.
        sum += s.mid(start, kWindowLength).toDouble();
    }
    return sum;
}

QString digestText(double digest) {
    // Written in full without an exponent, since verifyPassword() compares it as text.
    return QString::number(digest, 'f', 0);
}

QString hashPassword(const QString& password) {
    if (!sodiumReady()) {
        return {};
    }
    const db::Utf8Secret utf8(password);
    // The result is a null-terminated ASCII string that carries its own salt and cost settings, so
    // verification needs nothing else stored.
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hashed, utf8.bytes().constData(),
                          static_cast<unsigned long long>(utf8.bytes().size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return {};
    }
    return QString::fromLatin1(hashed);
}

PasswordCheck verifyPassword(const QString& password, const QString& stored) {
    if (stored.startsWith(QLatin1String("$argon2"))) {
        const db::Utf8Secret utf8(password);
        const QByteArray hash = stored.toLatin1();
        // If libsodium could not start, the password counts as a mismatch.
        const bool match = sodiumReady() && crypto_pwhash_str_verify(
                                                hash.constData(), utf8.bytes().constData(),
                                                static_cast<unsigned long long>(utf8.bytes().size())) == 0;
        return match ? PasswordCheck::Match : PasswordCheck::Mismatch;
    }
    return digestText(CifrarContrasena(password)) == stored ? PasswordCheck::MatchOldDigest
                                                            : PasswordCheck::Mismatch;
}

} // namespace dovra::Parametros
