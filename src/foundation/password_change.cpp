/*
 * Changes a user's password in one transaction: finds the active account, checks what was typed,
 * stores the new hash and drops the remembered logins. A database or hashing failure comes back as
 * a Status, a refusal of what was typed as a PasswordChangeResult. The account recordset belongs
 * to the caller.
 */
#include <foundation/password_change.h>

#include <db/recordset.h>
#include <foundation/login_tokens.h>
#include <foundation/password_digest.h>
#include <foundation/session.h>

namespace dovra {

PasswordChange CambiarContrasena(Session& session, const QString& user, const QString& current,
                                 const QString& newPassword, const QString& repetition,
                                 db::Recordset& account) {
    db::Connection& connection = session.cnnConexion;
    db::TransactionGuard transaction(connection);
    db::Status status = account.open(
        connection,
        QStringLiteral(
            "SELECT USU1COD, USUCCON FROM ACCUSU WHERE USUDBAJ IS NULL AND USUBUSU = 'T' AND USU1COD = ?"),
        {user}, db::LockType::Optimistic);
    if (!status.ok()) {
        return status;
    }
    PasswordChangeResult result = PasswordChangeResult::Changed;
    // The first check that fails decides the answer, so an empty new password with a filled
    // repetition is RepetitionDiffers, and EmptyPassword needs both empty. Only Mismatch is
    // refused as wrong: an account still holding the old digest passes too, and gets the new kind
    // of hash.
    if (account.eof()) {
        result = PasswordChangeResult::UnknownUser;
    } else if (Parametros::verifyPassword(current, account.value(QStringLiteral("USUCCON")).toString()) ==
               Parametros::PasswordCheck::Mismatch) {
        result = PasswordChangeResult::WrongPassword;
    } else if (repetition != newPassword) {
        result = PasswordChangeResult::RepetitionDiffers;
    } else if (newPassword.isEmpty()) {
        result = PasswordChangeResult::EmptyPassword;
    } else {
        const QString hash = Parametros::hashPassword(newPassword);
        // hashPassword() reports failure with an empty text, which must not be stored as the
        // password.
        status = hash.isEmpty() ? db::Status(db::errors::kUnspecified,
                                             QStringLiteral("No se ha podido calcular la nueva contraseña."))
                                : account.setValue(QStringLiteral("USUCCON"), hash);
        if (status.ok()) {
            status = account.update();
        }
        if (status.ok()) {
            // Whoever was remembered with the old password types the new one, on every computer.
            status = LoginTokens::forgetEverywhere(connection,
                                                   account.value(QStringLiteral("USU1COD")).toString());
        }
        // Leaves before commit(), so the new hash and the forgotten logins are committed together
        // or not at all.
        if (!status.ok()) {
            return status;
        }
    }
    // Refusals come through here too, with nothing written.
    if (status = transaction.commit(); !status.ok()) {
        return status;
    }
    return result;
}

} // namespace dovra
