/*
 * Pins the digest of old passwords to known pairs of text and digest, then checks how
 * verifyPassword treats both kinds of stored value. An Argon2id hash answers Match or Mismatch,
 * while a fitting old digest answers MatchOldDigest, which tells the caller to store a new hash.
 */
#include <foundation/password_digest.h>

#include <gtest/gtest.h>

using namespace dovra::Parametros;

namespace {

struct DigestCase {
    const char* text;
    const char* digest;
};

void PrintTo(const DigestCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class OldPasswordDigest : public testing::TestWithParam<DigestCase> {};

TEST_P(OldPasswordDigest, MatchesTheStoredDigests) {
    // The sample texts go beyond ASCII and are read as UTF-8; the digests are plain digits.
    EXPECT_EQ(digestText(CifrarContrasena(QString::fromUtf8(GetParam().text))),
              QString::fromLatin1(GetParam().digest));
}

// "ñ" counts 241 and "€" 128 as in Windows-1252; a character outside it counts as "?".
INSTANTIATE_TEST_SUITE_P(Cases, OldPasswordDigest,
                         testing::Values(DigestCase{"abc", "19879868687"}, DigestCase{"", "0"},
                                         DigestCase{"admin", "4333095425"}, DigestCase{"cba", "6886886886"},
                                         DigestCase{"ñ", "7247237236"}, DigestCase{"€", "3853843843"},
                                         DigestCase{"Ω", "16463636362"},
                                         DigestCase{"contraseña de veinte", "28393400199"}));

TEST(PasswordCheck, NewHashesVerifyAndOldDigestsAskToBeRewritten) {
    const QString hash = hashPassword(QStringLiteral("Calidad-2026"));
    ASSERT_TRUE(hash.startsWith(QLatin1String("$argon2id$")));
    // Since two hashes of one password differ, a stored hash can be checked only through
    // verifyPassword, not by comparing strings.
    EXPECT_NE(hash, hashPassword(QStringLiteral("Calidad-2026"))) << "every hash has its own salt";
    EXPECT_EQ(verifyPassword(QStringLiteral("Calidad-2026"), hash), PasswordCheck::Match);
    EXPECT_EQ(verifyPassword(QStringLiteral("calidad-2026"), hash), PasswordCheck::Mismatch);

    EXPECT_EQ(verifyPassword(QStringLiteral("abc"), QStringLiteral("19879868687")),
              PasswordCheck::MatchOldDigest);
    EXPECT_EQ(verifyPassword(QStringLiteral("abd"), QStringLiteral("19879868687")), PasswordCheck::Mismatch);
    // An empty password has the digest "0" and matches it, but an empty stored value is no digest
    // and refuses even the empty password.
    EXPECT_EQ(verifyPassword(QString(), QStringLiteral("0")), PasswordCheck::MatchOldDigest);
    EXPECT_EQ(verifyPassword(QString(), QString()), PasswordCheck::Mismatch)
        << "a missing password never matches";
    // The right prefix with a broken remainder counts as a mismatch.
    EXPECT_EQ(verifyPassword(QStringLiteral("x"), QStringLiteral("$argon2id$roto")), PasswordCheck::Mismatch);
}

} // namespace
