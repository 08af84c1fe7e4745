#pragma once

#include <db/status.h>

#include <QString>

namespace dovra::db {
class Connection;
}

// A remembered login is a random token that only the settings file of the computer where it was made
// keeps. The database keeps, per user and computer, a hash of the user and the computer keyed by the
// token (ACCREC): reading the database gives nothing to log in with, and a token is worth nothing for
// another user or on another computer.
namespace dovra::LoginTokens {

// Creates the table where the database lacks it (databases made before remembered logins had one).
db::Status ensureTable(db::Connection& connection);

// Makes a new token for user (the code as stored) on this computer, replacing the one made there before.
// Empty on failure, with status set.
QString issue(db::Connection& connection, const QString& user, db::Status& status);

// Whether token is the one made for user on this computer and not forgotten since; the hashes are
// compared in constant time. A failed read answers false with status set.
bool accepted(db::Connection& connection, const QString& user, const QString& token, db::Status& status);

// Whether a text read from the settings file has the form of a token; earlier files kept a password
// digest there, which is not honoured.
bool looksLikeToken(const QString& text);

// Ends user's remembered login on this computer, or on every computer (a password change). Nothing to do
// where the database has no table of remembered logins.
db::Status forgetHere(db::Connection& connection, const QString& user);
db::Status forgetEverywhere(db::Connection& connection, const QString& user);

} // namespace dovra::LoginTokens
