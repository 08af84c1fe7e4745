/*
 * Answers what a user may do, from the grants in the database. LeerConcesion() reads one grant for
 * the session's user, and the checks by functionality build on it; messaging and the fixed
 * functionalities have queries of their own. The functions returning db::Result keep a failed read
 * apart from a missing grant, while PermisoEscritura(), TienePermiso() and PuedeUsarMensajeria()
 * turn both into false.
 */
#include <foundation/permissions.h>

#include <db/recordset.h>
#include <db/row_reader.h>
#include <foundation/session.h>

#include <optional>

namespace dovra::Consultas {
namespace {

// The parameters are the user, then the functionality. LeerConcesion() reads the columns by
// position, so their order matters.
const QString kGrantQuery = QStringLiteral(
    "SELECT PYFBESC, ESP2COD FROM ACCPYF, ACCUSU WHERE PER2COD = PER3COD AND USU1COD = ? AND FUN3COD = ?");

// The user's grant of a functionality: its write flag and special privilege.
struct Concesion {
    bool escritura = false;
    qint16 especial = 0;
};

// Any other value, null included, means no write access.
bool isWriteFlag(const QVariant& flag) {
    return flag.toString() == QLatin1String("T");
}

// The grant as read: nothing when the user holds none, or the failure of the read.
db::Result<std::optional<Concesion>> LeerConcesion(Session& session, const QString& functionality) {
    db::Recordset grant;
    if (const db::Status read =
            grant.open(session.cnnConexion, kGrantQuery, {session.strUsuario, functionality});
        !read.ok()) {
        return read;
    }
    if (grant.eof()) {
        return std::optional<Concesion>();
    }
    // Only the first row is used. The privilege goes through text and double and is rounded, so
    // "2.5" gives 3 and a null or unreadable value gives 0.
    return std::optional<Concesion>(Concesion{
        isWriteFlag(grant.value(0)), static_cast<qint16>(qRound(grant.value(1).toString().toDouble()))});
}

} // namespace

db::Result<bool> LeerPermisoEscritura(Session& session, const QString& functionality) {
    db::Result<std::optional<Concesion>> grant = LeerConcesion(session, functionality);
    if (!grant.ok()) {
        return grant.status();
    }
    // The grant is tested before its flag is read, since a user without one has nothing to look
    // into.
    return grant.value() && grant.value()->escritura;
}

// True for a grant without write access too, unlike LeerPermisoEscritura().
db::Result<bool> LeerTienePermiso(Session& session, const QString& functionality) {
    db::Result<std::optional<Concesion>> grant = LeerConcesion(session, functionality);
    if (!grant.ok()) {
        return grant.status();
    }
    return grant.value().has_value();
}

db::Result<QHash<QString, FixedFunctionality>> LeerFuncionalidadesFijas(Session& session) {
    QHash<QString, FixedFunctionality> fixed;
    if (const db::Status read = db::readRows(
            session.cnnConexion,
            QStringLiteral(
                "SELECT FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD FROM ACCFUN WHERE FUNBFIJ = 'T'"),
            {},
            [&fixed](const db::StatementRow& row) {
                // Keyed by FUN1COD; a repeated code would replace the earlier entry.
                fixed.insert(row.text(0), FixedFunctionality{row.text(1), int(row.integer(2)),
                                                             int(row.integer(3)), int(row.integer(4))});
            });
        !read.ok()) {
        return read;
    }
    return fixed;
}

bool PermisoEscritura(Session& session, const QString& functionality) {
    const db::Result<bool> grant = LeerPermisoEscritura(session, functionality);
    return grant.ok() && grant.value();
}

void ConsultarPermiso(Session& session, const QString& functionality, bool& writeAccess,
                      qint16& specialPrivilege) {
    static_cast<void>(ReadGrant(session, functionality, writeAccess, specialPrivilege)); // none on a failure
}

// Both outputs are set on every path. No grant and a failed read both give false and -1, and the
// returned status tells them apart; a grant whose privilege is empty gives 0.
db::Status ReadGrant(Session& session, const QString& functionality, bool& writeAccess,
                     qint16& specialPrivilege) {
    const db::Result<std::optional<Concesion>> grant = LeerConcesion(session, functionality);
    if (!grant.ok() || !grant.value()) {
        writeAccess = false;
        specialPrivilege = -1;
        return grant.status();
    }
    writeAccess = grant.value()->escritura;
    specialPrivilege = grant.value()->especial;
    return grant.status();
}

bool TienePermiso(Session& session, const QString& functionality) {
    const db::Result<bool> grant = LeerTienePermiso(session, functionality);
    return grant.ok() && grant.value();
}

// Any one of the four codes is enough. This takes the user as a parameter, not from the session,
// and also requires the account to be active, which kGrantQuery does not ask.
db::Result<bool> LeerPuedeUsarMensajeria(Session& session, const QString& user) {
    return db::anyRow(
        session.cnnConexion,
        QStringLiteral("SELECT USU1COD FROM ACCUSU, ACCPYF WHERE USUDBAJ IS NULL AND USUBUSU = 'T' "
                       "AND USU1COD = ? AND PER2COD = PER3COD AND FUN3COD IN ('MEN_NUE', 'MEN_BOR', "
                       "'MEN_ENV', 'MEN_REC')"),
        {user});
}

bool PuedeUsarMensajeria(Session& session, const QString& user) {
    const db::Result<bool> grant = LeerPuedeUsarMensajeria(session, user);
    return grant.ok() && grant.value();
}

} // namespace dovra::Consultas
