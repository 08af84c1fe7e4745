/*
 * Decides whether a login may enter, against the user table and, for a remembered login, the token
 * table. A check that was made returns a verdict, refusals included; one that could not be made
 * returns the database's status, so callers must test ok() before reading the kind. When the user
 * table is empty, the first login is written as its first user instead of being checked. The
 * connected mark and the computer's identifier that remembered logins are compared with are also
 * produced here.
 */
#include <foundation/login_access.h>

#include <db/recordset.h>
#include <db/row_reader.h>
#include <foundation/login_tokens.h>
#include <foundation/password_digest.h>
#include <foundation/session.h>

#include <QCryptographicHash>
#include <QSysInfo>
#include <utility>

namespace dovra {
namespace {

// A user with USUDBAJ filled in or USUBUSU other than 'T' gives no row, so both login checks
// answer as they do for a code that does not exist.
const QString kActiveUserQuery =
    QStringLiteral("SELECT USU1COD, USUCNOM, USUCCON, PER2COD, USUBUSU FROM ACCUSU "
                   "WHERE USU1COD = ? AND USUDBAJ IS NULL AND USUBUSU = 'T'");

db::Status setConnectedFlag(Session& session, const QString& code, const char* flag) {
    db::Recordset row;
    if (const db::Status status = row.open(
            session.cnnConexion, QStringLiteral("SELECT USU1COD, USUBCON FROM ACCUSU WHERE USU1COD = ?"),
            {code}, db::LockType::Optimistic);
        !status.ok() || row.eof()) {
        // With no row for the code, this is the successful status of the open: nothing is marked
        // and the caller sees no error.
        return status;
    }
    db::Status status = row.setValue(QStringLiteral("USUBCON"), QString::fromLatin1(flag));
    if (status.ok()) {
        status = row.update();
    }
    row.cancelUpdate();
    return status;
}

} // namespace

LoginCheck checkTypedLogin(Session& session, const QString& code, const QString& password) {
    LoginVerdict result;
    if (code.isEmpty()) {
        return result;
    }
    db::Recordset account;
    if (const db::Status status =
            account.open(session.cnnConexion, kActiveUserQuery, {code}, db::LockType::Optimistic);
        !status.ok()) {
        return LoginCheck(status);
    }
    if (account.eof()) {
        return result;
    }
    // The code goes on as the table holds it, not as it was typed, and is set even when the
    // password is then refused.
    result.user = account.value(QStringLiteral("USU1COD")).toString();
    const Parametros::PasswordCheck check =
        Parametros::verifyPassword(password, account.value(QStringLiteral("USUCCON")).toString());
    if (check == Parametros::PasswordCheck::Mismatch) {
        result.kind = LoginVerdict::Kind::WrongPassword;
        return result;
    }
    if (check == Parametros::PasswordCheck::MatchOldDigest) {
        // The old digest can be turned back into passwords; keep the login, and an upgrade that fails
        // is tried again at the next login.
        const QString hash = Parametros::hashPassword(password);
        // The conditions run in order and stop at the first failure, which drops the pending edit;
        // the login is granted either way. This write is why the row was opened with a lock type,
        // unlike in checkRememberedLogin.
        if (hash.isEmpty() || !account.setValue(QStringLiteral("USUCCON"), hash).ok() ||
            !account.update().ok()) {
            account.cancelUpdate();
        }
    }
    result.kind = LoginVerdict::Kind::Granted;
    return result;
}

LoginCheck checkRememberedLogin(Session& session, const QString& code, const QString& token,
                                bool sameComputer) {
    LoginVerdict result;
    if (code.isEmpty()) {
        return result;
    }
    db::Recordset account;
    if (const db::Status status = account.open(session.cnnConexion, kActiveUserQuery, {code}); !status.ok()) {
        return LoginCheck(status);
    }
    if (account.eof()) {
        return result;
    }
    const QString user = account.value(QStringLiteral("USU1COD")).toString();
    db::Status status;
    // On another computer the token is not looked up at all, and the login ends as WrongPassword.
    const bool accepted = sameComputer && LoginTokens::accepted(session.cnnConexion, user, token, status);
    if (!status.ok()) {
        // A table that cannot be read says nothing of the token: the check was not made.
        return LoginCheck(status);
    }
    if (!accepted) {
        result.kind = LoginVerdict::Kind::WrongPassword;
        return result;
    }
    result.kind = LoginVerdict::Kind::Granted;
    result.user = user;
    return result;
}

LoginCheck createFirstUser(Session& session, const QString& code, const QString& password) {
    db::Connection& connection = session.cnnConexion;
    // The transaction starts before the table is read, so the test for an empty table and the
    // insert belong to the same one. Returns before the commit leave it uncommitted.
    db::TransactionGuard transaction(connection);
    db::Recordset users;
    if (const db::Status status = users.open(connection,
                                             QStringLiteral("SELECT USU1COD, USUCCON, USUCNOM, PER2COD, "
                                                            "USUBUSU FROM ACCUSU"),
                                             {}, db::LockType::Pessimistic);
        !status.ok()) {
        return LoginCheck(status);
    }
    // Somebody already created a user: this is no error but a verdict other than Granted, on which
    // the login window checks the login in the ordinary way.
    if (!users.eof()) {
        return LoginVerdict{};
    }
    const QString hash = Parametros::hashPassword(password);
    if (hash.isEmpty()) {
        return LoginCheck(
            db::Status(db::errors::kUnspecified, QStringLiteral("No se ha podido calcular la contraseña.")));
    }
    db::Status status = users.addNew();
    const std::pair<QString, QVariant> fields[] = {
        {QStringLiteral("USU1COD"), code},
        {QStringLiteral("USUCCON"), hash},
        {QStringLiteral("USUCNOM"), code.toLower()},
        {QStringLiteral("PER2COD"), 1},
        {QStringLiteral("USUBUSU"), QStringLiteral("T")},
    };
    // The first failure is kept and skips what follows: if USUCCON cannot be set, the remaining
    // fields, the update and the commit are not tried, and that status is returned.
    for (const auto& [name, value] : fields) {
        if (status.ok()) {
            status = users.setValue(name, value);
        }
    }
    if (status.ok()) {
        status = users.update();
    }
    if (status.ok()) {
        status = transaction.commit();
    }
    if (!status.ok()) {
        return LoginCheck(status);
    }
    return LoginVerdict{LoginVerdict::Kind::Granted, code};
}

// False means either that there are users or that the read failed, so error has to be looked at
// before the answer is used.
bool userTableIsEmpty(Session& session, db::Status& error) {
    const db::Result<bool> any =
        db::anyRow(session.cnnConexion, QStringLiteral("SELECT USUCCON FROM ACCUSU"));
    error = any.status();
    return any.ok() && !any.value();
}

db::Status ConectarUsuario(Session& session, const QString& strCodigo) {
    return setConnectedFlag(session, strCodigo, "T");
}

db::Status DesconectarUsuario(Session& session, const QString& strCodigo) {
    return setConnectedFlag(session, strCodigo, "F");
}

QString computerIdentifier() {
    // The machine id is not shown as it is: what is stored only needs to tell computers apart.
    const QByteArray machine = QSysInfo::machineUniqueId() + QSysInfo::machineHostName().toUtf8();
    // The first 32 of the digest's 64 hexadecimal digits, in lower case like the stored value it
    // is compared with. A changed host name gives another identifier, and a login remembered
    // before the change is refused.
    return QString::fromLatin1(
        QCryptographicHash::hash(machine, QCryptographicHash::Sha256).toHex().left(32));
}

} // namespace dovra
