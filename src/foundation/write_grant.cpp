#include <foundation/write_grant.h>

#include <foundation/ficheros.h>
#include <foundation/permissions.h>

namespace dovra {

WriteGrant writeGrantFor(Session& session, const QString& functionality) {
    return [&session, functionality] { return Consultas::PermisoEscritura(session, functionality); };
}

bool ConfirmarPermisoEscritura(QWidget* window, const WriteGrant& grant) {
    if (grant && grant()) {
        return true;
    }
    Ficheros::MostrarError(
        window, false,
        QStringLiteral("Acceso denegado. Ya no dispone de permiso para modificar estos datos. "
                       "Consulte con el administrador del sistema."));
    return false;
}

} // namespace dovra
