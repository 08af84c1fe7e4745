#pragma once

#include <db/status.h>
#include <result/result.h>

#include <QString>

namespace dovra {

struct Session;

// The checks behind the login window, apart from the window itself.
struct LoginVerdict {
    enum class Kind { Granted, UnknownUser, WrongPassword };
    Kind kind = Kind::UnknownUser;
    QString user; // USU1COD as stored, which may differ in case from what was typed
};
// A login check's verdict, or the database failure that kept it from being made.
using LoginCheck = result::Result<LoginVerdict, db::DatabaseFailures>;

// A login typed by the user. An old digest that matches is replaced by the slow salted form.
LoginCheck checkTypedLogin(Session& session, const QString& code, const QString& password);

// A login remembered on this computer: token must be the one made for the user here (LoginTokens), and the
// settings file must say it was remembered here (sameComputer).
LoginCheck checkRememberedLogin(Session& session, const QString& code, const QString& token,
                                bool sameComputer);

// Makes the first code typed into an empty user table the administrator. The emptiness check and the
// insert share one write lock, so two workstations cannot both become the first administrator; when
// another one already did, the verdict is UnknownUser and the caller checks the login as usual.
LoginCheck createFirstUser(Session& session, const QString& code, const QString& password);

bool userTableIsEmpty(Session& session, db::Status& error);

// The connected flag prevents nothing and is only shown in the mailbox: one try, whose failure the caller
// decides on (the login tries the mark again once another workstation's write has ended; the end gives it
// up). Nothing is shown.
db::Status ConectarUsuario(Session& session, const QString& strCodigo);
db::Status DesconectarUsuario(Session& session, const QString& strCodigo);

// Text that stays the same on one computer and differs between computers.
QString computerIdentifier();

} // namespace dovra
