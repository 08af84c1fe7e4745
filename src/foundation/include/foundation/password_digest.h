#pragma once

#include <QString>

namespace dovra::Parametros {

// The program's historical password checksum. Existing databases and settings files hold its results,
// so it is kept exactly, but it is reversible: new and changed passwords are stored as a slow salted
// hash (hashPassword) and an old digest is replaced by one at the first successful login.
double CifrarContrasena(const QString& texto);

// The digest as databases store it: plain decimal digits.
QString digestText(double digest);

// A new stored form of a password: an Argon2id string that carries its own salt and limits.
QString hashPassword(const QString& password);

enum class PasswordCheck {
    Mismatch,
    Match,
    // The password is right but the stored value is an old digest that should be rewritten.
    MatchOldDigest,
};

// Checks a typed password against what ACCUSU.USUCCON holds; a Null or empty stored value never matches.
PasswordCheck verifyPassword(const QString& password, const QString& stored);

} // namespace dovra::Parametros
