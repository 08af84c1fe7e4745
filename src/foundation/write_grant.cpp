/*
 * Wraps the reading of a permission in a callable, so the question is put when a command runs and
 * not when the grant is made. ConfirmarPermisoEscritura shows a refusal over a window, while
 * SinPermisoEscritura returns it to callers without one. Both report a failed read apart from a
 * plain no.
 */
#include <foundation/write_grant.h>

#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/resultado.h>

namespace dovra {

// A failed read counts as no; callers that must tell the two apart use ask.
bool WriteGrant::operator()() const {
    const db::Result<bool> answer = ask_();
    return answer.ok() && answer.value();
}

WriteGrant writeGrantFor(Session& session, const QString& functionality) {
    // The session is held by reference and must outlive the grant; the functionality is copied.
    return std::function<db::Result<bool>()>(
        [&session, functionality] { return Consultas::LeerPermisoEscritura(session, functionality); });
}

WriteGrant heldGrantFor(Session& session, const QString& functionality) {
    return std::function<db::Result<bool>()>(
        [&session, functionality] { return Consultas::LeerTienePermiso(session, functionality); });
}

bool ConfirmarPermisoEscritura(QWidget* window, const WriteGrant& grant) {
    // An empty grant is taken as a refusal and ends in the access denied message.
    const db::Result<bool> answer = grant ? grant.ask() : db::Result<bool>(false);
    if (!answer.ok()) {
        Ficheros::MostrarError(window, true, DatabaseTexts::grantReadFailure(), answer.status());
        return false;
    }
    if (answer.value()) {
        return true;
    }
    Ficheros::MostrarError(
        window, false,
        QStringLiteral("Acceso denegado. Ya no dispone de permiso para modificar estos datos. "
                       "Consulte con el administrador del sistema."));
    return false;
}

// Empty means that the user may write; a value is the reason to stop, either the failed read or
// the caller's refusal text.
std::optional<Resultado> SinPermisoEscritura(Session& session, const QString& functionality,
                                             const QString& refusal) {
    const db::Result<bool> grant = Consultas::LeerPermisoEscritura(session, functionality);
    if (!grant.ok()) {
        return Resultado::fallo(grant.status(), DatabaseTexts::grantReadFailure());
    }
    if (!grant.value()) {
        return Resultado::rechazo(refusal);
    }
    return std::nullopt;
}

} // namespace dovra
