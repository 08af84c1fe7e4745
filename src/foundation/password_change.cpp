#include <foundation/password_change.h>

#include <db/recordset.h>
#include <foundation/login_tokens.h>
#include <foundation/password_digest.h>
#include <foundation/session.h>

namespace dovra {

PasswordChangeOutcome CambiarContrasena(Session& session, const QString& user, const QString& current,
                                        const QString& newPassword, const QString& repetition,
                                        db::Recordset& account) {
    PasswordChangeOutcome outcome;
    db::Connection& connection = session.cnnConexion;
    db::TransactionGuard transaction(connection);
    outcome.error = account.open(
        connection,
        QStringLiteral(
            "SELECT USU1COD, USUCCON FROM ACCUSU WHERE USUDBAJ IS NULL AND USUBUSU = 'T' AND USU1COD = ?"),
        {user}, db::LockType::Optimistic);
    if (!outcome.error.ok()) {
        return outcome;
    }
    if (account.eof()) {
        outcome.result = PasswordChangeResult::UnknownUser;
    } else if (Parametros::verifyPassword(current, account.value(QStringLiteral("USUCCON")).toString()) ==
               Parametros::PasswordCheck::Mismatch) {
        outcome.result = PasswordChangeResult::WrongPassword;
    } else if (repetition != newPassword) {
        outcome.result = PasswordChangeResult::RepetitionDiffers;
    } else if (newPassword.isEmpty()) {
        outcome.result = PasswordChangeResult::EmptyPassword;
    } else {
        const QString hash = Parametros::hashPassword(newPassword);
        outcome.error = hash.isEmpty()
                            ? db::Status(db::errors::kUnspecified,
                                         QStringLiteral("No se ha podido calcular la nueva contraseña."))
                            : account.setValue(QStringLiteral("USUCCON"), hash);
        if (outcome.error.ok()) {
            outcome.error = account.update();
        }
        if (outcome.error.ok()) {
            // Whoever was remembered with the old password types the new one, on every computer.
            outcome.error = LoginTokens::forgetEverywhere(
                connection, account.value(QStringLiteral("USU1COD")).toString());
        }
        if (!outcome.error.ok()) {
            return outcome;
        }
    }
    outcome.error = transaction.commit();
    return outcome;
}

} // namespace dovra
