#pragma once

#include <access/borrado_referencias.h>
#include <access/empleado_fila.h>
#include <access/reglas_permisos.h>
#include <db/recordset.h>
#include <db/status.h>
#include <foundation/resultado.h>

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
}

// The data of the profiles register and the grant editor: every read and write of ACCPER and ACCPYF.
namespace dovra::DatosPerfiles {

// The profiles register's and the grant editor's functionality.
QString Funcionalidad();
// The administrator profile, whose grants come with the database and no window edits or deletes.
constexpr qint32 kAdministrador = 1;

// What the register tells instead of opening or deleting the administrator profile.
QString AvisoAdministrador();

// Every profile, in code order.
db::Status CargarPerfiles(db::Connection& connection, std::vector<Opcion>& perfiles);

// The profile the logged-in user holds now; 0 when he holds none or the question fails.
qint32 PerfilDelUsuario(Session& session);
// Whether the logged-in user may change the grants of the profile now: the write grant of the
// functionality, and neither the administrator profile nor his own, so nobody raises his own rights. A
// new profile (0) is nobody's.
bool PuedeEditarPermisos(Session& session, qint32 perfil);

// The profile's name as the editor's transaction sees it; none when no row has the number.
db::Status LeerPerfil(db::Connection& connection, qint32 perfil, std::optional<QString>& nombre);
// Takes the next number of counter "ACCPER" (committed at once) and adds the profile's row, without a
// name, to the connection's transaction. A counter that gives no number adds nothing: perfil stays 0 and
// the failure is answered (with the counter's message for its own failure).
Resultado CrearPerfil(Session& session, db::Connection& connection, qint32& perfil);
// The row of a profile being created, added again after its transaction was rolled back.
db::Status AnadirFilaPerfil(db::Connection& connection, qint32 perfil);

// The grants of the edited profile, read on the editor's connection and changed in its transaction. Each
// write touches the row as it was read, so a grant that another editor changed or deleted meanwhile, or
// a pair another editor granted first, makes the save fail rather than be lost or doubled.
class PermisosPerfil {
public:
    db::Status Leer(db::Connection& connection, qint32 perfil);
    const ReglasPermisos::Concesiones& concesiones() const { return concesiones_; }
    ReglasPermisos::Concesiones& concesiones() { return concesiones_; }
    // Writes the changes the rules answered (already made in concesiones()).
    db::Status Aplicar(const ReglasPermisos::Cambios& cambios);

private:
    db::Status situar(const QString& codigo);

    qint32 perfil_ = 0;
    db::Recordset filas_;
    ReglasPermisos::Concesiones concesiones_;
};

// One save of the grant editor: checks under the write lock that the profile's row still holds the name
// read (none for a new profile) and writes the name, in a level of its own nested in the editor's
// transaction. The editor ends its transaction with the grants it holds (endCardSave): a failed save or
// commit takes it back to the last save, and the editor then reads the grants again (and adds a new
// profile's row again).
db::Status GrabarPerfil(db::Connection& connection, qint32 perfil, const std::optional<QString>& leido,
                        const QString& nombre);

// Deletes the profiles given (code, name) with their grants; the administrator profile, and profiles held
// by a user or a job position, are refused.
BorradoReferencias::Resultado BorrarPerfiles(Session& session, db::Connection& connection,
                                             const std::vector<std::pair<QString, QString>>& filas,
                                             const std::function<void(const QString& mensaje)>& avisar);

} // namespace dovra::DatosPerfiles
