#pragma once

#include <db/status.h>
#include <result/result.h>

#include <QString>

namespace dovra::db {
class Recordset;
}

namespace dovra {

struct Session;

// Answers of a password change, as the dialog acts on them.
enum class PasswordChangeResult : qint16 {
    Changed = 0,
    UnknownUser = -1,
    WrongPassword = -2,
    RepetitionDiffers = -3,
    EmptyPassword = -4,
};

// The answer, or the database failure that kept the change from being made.
using PasswordChange = result::Result<PasswordChangeResult, db::DatabaseFailures>;

// Replaces an active application user's password after checking the current one. The new password
// is stored in the slow salted form, and the user's remembered logins end on every computer. account is
// the user's row as read, for the error report.
PasswordChange CambiarContrasena(Session& session, const QString& user, const QString& current,
                                 const QString& newPassword, const QString& repetition,
                                 db::Recordset& account);

} // namespace dovra
