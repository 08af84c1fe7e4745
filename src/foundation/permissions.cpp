#include <foundation/permissions.h>

#include <db/recordset.h>
#include <foundation/session.h>

namespace dovra::Consultas {
namespace {

const QString kGrantQuery = QStringLiteral(
    "SELECT PYFBESC, ESP2COD FROM ACCPYF, ACCUSU WHERE PER2COD = PER3COD AND USU1COD = ? AND FUN3COD = ?");

bool readGrant(Session& session, const QString& functionality, db::Recordset& grant) {
    return grant.open(session.cnnConexion, kGrantQuery, {session.strUsuario, functionality}).ok() &&
           !grant.eof();
}

bool isWriteFlag(const QVariant& flag) {
    return flag.toString() == QLatin1String("T");
}

} // namespace

bool PermisoEscritura(Session& session, const QString& functionality) {
    db::Recordset grant;
    return readGrant(session, functionality, grant) && isWriteFlag(grant.value(0));
}

void ConsultarPermiso(Session& session, const QString& functionality, bool& writeAccess,
                      qint16& specialPrivilege) {
    static_cast<void>(ReadGrant(session, functionality, writeAccess, specialPrivilege)); // none on a failure
}

db::Status ReadGrant(Session& session, const QString& functionality, bool& writeAccess,
                     qint16& specialPrivilege) {
    db::Recordset grant;
    const db::Status status =
        grant.open(session.cnnConexion, kGrantQuery, {session.strUsuario, functionality});
    if (!status.ok() || grant.eof()) {
        writeAccess = false;
        specialPrivilege = -1;
        return status;
    }
    writeAccess = isWriteFlag(grant.value(0));
    specialPrivilege = static_cast<qint16>(qRound(grant.value(1).toString().toDouble()));
    return status;
}

bool TienePermiso(Session& session, const QString& functionality) {
    db::Recordset grant;
    return readGrant(session, functionality, grant);
}

bool PuedeUsarMensajeria(Session& session, const QString& user) {
    db::Recordset grant;
    return grant
               .open(session.cnnConexion,
                     QStringLiteral(
                         "SELECT USU1COD FROM ACCUSU, ACCPYF WHERE USUDBAJ IS NULL AND USUBUSU = 'T' "
                         "AND USU1COD = ? AND PER2COD = PER3COD AND FUN3COD IN ('MEN_NUE', 'MEN_BOR', "
                         "'MEN_ENV', 'MEN_REC')"),
                     {user})
               .ok() &&
           !grant.eof();
}

} // namespace dovra::Consultas
