/*
 * Keeps remembered logins as one ACCREC row per user and computer. issue draws a random token,
 * stores only a hash keyed with it and hands the token's hex text to the caller; accepted takes
 * that text back, recomputes the hash for the same user and computer and compares it with the
 * stored one. Issuing again for the same pair replaces the row, so the earlier token stops
 * matching. Both work on ACCREC directly, so the table must exist before them, which ensureTable
 * sees to.
 */
#include <foundation/login_tokens.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/secrets.h>
#include <foundation/delete_rules.h>
#include <foundation/login_access.h>

#include <QByteArray>
#include <array>
#include <sodium.h>

namespace dovra::LoginTokens {
namespace {

using Token = std::array<unsigned char, 32>;
using Seal = std::array<unsigned char, crypto_generichash_BYTES>;

const QString kTable = QStringLiteral("ACCREC");

bool sodiumReady() {
    // sodium_init gives 0 on the first start and 1 when already started, so only a negative result
    // is a failure; the static keeps the answer for the whole run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The token's text is as secret as the token: the bytes it is made from go once it is made.
template <std::size_t N> QString hexText(const std::array<unsigned char, N>& bytes) {
    QByteArray hex =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(N)).toHex();
    const QString text = QString::fromLatin1(hex);
    db::wipe(hex);
    return text;
}

// This computer as the table names it: derived from its identifier, so that the settings file's [USUARIO]
// SER and the database never hold the same text.
QString computerTag() {
    // The hash needs no more than the library's start, which cannot fail for it.
    static_cast<void>(sodiumReady());
    const QByteArray identifier = QByteArrayLiteral("dovra-computer:") + computerIdentifier().toUtf8();
    std::array<unsigned char, 16> tag{};
    crypto_generichash(tag.data(), tag.size(), reinterpret_cast<const unsigned char*>(identifier.constData()),
                       static_cast<unsigned long long>(identifier.size()), nullptr, 0);
    return hexText(tag);
}

// The user and the computer, hashed with the token as the key.
Seal seal(const Token& token, const QString& user) {
    // The zero byte keeps the two texts apart: without it, user "ab" on computer "c" would hash
    // like user "a" on "bc". The user goes in exactly as given, so accepted needs the same
    // spelling that issue had.
    const QByteArray message =
        QByteArrayLiteral("dovra-remembered-login:") + user.toUtf8() + '\0' + computerIdentifier().toUtf8();
    Seal result{};
    crypto_generichash(result.data(), result.size(),
                       reinterpret_cast<const unsigned char*>(message.constData()),
                       static_cast<unsigned long long>(message.size()), token.data(), token.size());
    return result;
}

template <std::size_t N> bool fromHex(const QString& text, std::array<unsigned char, N>& bytes) {
    QByteArray latin = text.toLatin1();
    std::size_t length = 0;
    // The length must be exact, 64 digits for a 32-byte token, because sodium_hex2bin alone would
    // take a shorter text and fill only part of the array.
    const bool read = latin.size() == qsizetype(2 * N) &&
                      sodium_hex2bin(bytes.data(), N, latin.constData(), std::size_t(latin.size()), nullptr,
                                     &length, nullptr) == 0 &&
                      length == N;
    db::wipe(latin);
    return read;
}

db::Status forget(db::Connection& connection, const QString& sql, const QVariantList& params) {
    const std::optional<bool> exists = ExisteTabla(connection, kTable);
    if (!exists) {
        return {db::errors::kUnspecified, QStringLiteral("No se ha podido consultar la tabla ACCREC.")};
    }
    // With no table there is nothing to forget, which counts as success; running the DELETE would
    // fail.
    return *exists ? connection.execute(sql, params) : db::Status::success();
}

} // namespace

db::Status ensureTable(db::Connection& connection) {
    const std::optional<bool> exists = ExisteTabla(connection, kTable);
    // When the check itself fails, the CREATE still runs, and IF NOT EXISTS makes it harmless on a
    // table already there.
    if (exists && *exists) {
        return db::Status::success();
    }
    return connection.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ACCREC (USU3COD TEXT COLLATE ESPANOL NOT NULL, RECCORD TEXT "
        "NOT NULL, RECCHUE TEXT NOT NULL, PRIMARY KEY (USU3COD, RECCORD))"));
}

QString issue(db::Connection& connection, const QString& user, db::Status& status) {
    if (!sodiumReady()) {
        status = {db::errors::kUnspecified, QStringLiteral("No se ha podido generar la clave del acceso.")};
        return {};
    }
    Token token{};
    randombytes_buf(token.data(), token.size());
    status = connection.execute(
        QStringLiteral("INSERT OR REPLACE INTO ACCREC (USU3COD, RECCORD, RECCHUE) VALUES (?, ?, ?)"),
        {user, computerTag(), hexText(seal(token, user))});
    // The text leaves only when its row was stored, so an empty result means that nothing can be
    // remembered; the raw bytes are wiped either way.
    const QString text = status.ok() ? hexText(token) : QString();
    sodium_memzero(token.data(), token.size());
    return text;
}

bool accepted(db::Connection& connection, const QString& user, const QString& token, db::Status& status) {
    Token key{};
    // A malformed token is refused without a query, and status stays as the caller passed it.
    if (!sodiumReady() || !fromHex(token, key)) {
        return false;
    }
    db::Recordset row;
    status =
        row.open(connection, QStringLiteral("SELECT RECCHUE FROM ACCREC WHERE USU3COD = ? AND RECCORD = ?"),
                 {user, computerTag()});
    Seal stored{};
    const bool found = status.ok() && !row.eof() && fromHex(row.value(0).toString(), stored);
    const Seal expected = seal(key, user);
    sodium_memzero(key.data(), key.size());
    // sodium_memcmp takes the same time wherever the bytes differ, so the timing tells nothing
    // about the stored hash.
    return found && sodium_memcmp(stored.data(), expected.data(), expected.size()) == 0;
}

bool looksLikeToken(const QString& text) {
    Token bytes{};
    const bool token = fromHex(text, bytes);
    sodium_memzero(bytes.data(), bytes.size());
    return token;
}

db::Status forgetHere(db::Connection& connection, const QString& user) {
    return forget(connection, QStringLiteral("DELETE FROM ACCREC WHERE USU3COD = ? AND RECCORD = ?"),
                  {user, computerTag()});
}

db::Status forgetEverywhere(db::Connection& connection, const QString& user) {
    return forget(connection, QStringLiteral("DELETE FROM ACCREC WHERE USU3COD = ?"), {user});
}

} // namespace dovra::LoginTokens
