#pragma once

#include <db/status.h>

#include <foundation/fixed_functionality.h>

#include <QHash>
#include <QString>

namespace dovra::db {
class Connection;
}

namespace dovra {
struct Session;
}

namespace dovra::Consultas {

// Every question reads the grants again, so a change made at another workstation counts at the next
// question. A failed question answers "no right" and shows nothing.

// May the logged-in user change data of the functionality?
bool PermisoEscritura(Session& session, const QString& functionality);

// The write flag and special privilege of the user's grant; without a grant: false and -1.
void ConsultarPermiso(Session& session, const QString& functionality, bool& writeAccess,
                      qint16& specialPrivilege);
// ConsultarPermiso answering the read's failure too (the grant then reads as none), for a window that
// must tell it.
[[nodiscard]] db::Status ReadGrant(Session& session, const QString& functionality, bool& writeAccess,
                                   qint16& specialPrivilege);

// Is the functionality granted to the logged-in user at all?
bool TienePermiso(Session& session, const QString& functionality);

// The questions of PermisoEscritura and TienePermiso for a change about to be made: a failed read is its
// failure, told apart from a grant that is not there.
db::Result<bool> LeerPermisoEscritura(Session& session, const QString& functionality);
db::Result<bool> LeerTienePermiso(Session& session, const QString& functionality);

// The codes the catalogue marks fixed for everyone (run by any user without a grant), each with what the
// secondary list shows of it, or the read's failure.
db::Result<QHash<QString, FixedFunctionality>> LeerFuncionalidadesFijas(Session& session);

// May this user (any user) take part in internal messaging?
bool PuedeUsarMensajeria(Session& session, const QString& user);
// The same question with a failed read told apart from a user who may not.
db::Result<bool> LeerPuedeUsarMensajeria(Session& session, const QString& user);

} // namespace dovra::Consultas
