/*
 * Stops a commit that would leave no administrator user and tells that refusal apart from other
 * commit failures. Vigilar has to be called before the commit; the flag it returns then goes to
 * Confirmado with the commit's status.
 */
#include <access/guarda_administrador.h>

#include <access/mensajes_usuarios.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/lookups.h>
#include <foundation/session.h>

namespace dovra::GuardaAdministrador {

std::shared_ptr<bool> Vigilar(db::Connection& connection) {
    auto rechazo = std::make_shared<bool>(false);
    // The check holds the connection by reference, so it must not run once the connection is gone;
    // the flag is shared, so it outlives either holder.
    connection.addCommitCheck([&connection, rechazo]() -> db::Status {
        // No value means the question could not be answered: the commit is stopped too, but the
        // flag stays false and Confirmado reports a failure, not a refusal.
        const std::optional<bool> queda = Consultas::ExisteOtroAdministrador(connection, QString());
        if (!queda) {
            return {db::errors::kUnspecified,
                    QStringLiteral("No se ha podido comprobar que quede un usuario administrador.")};
        }
        if (!*queda) {
            *rechazo = true;
            return {db::errors::kIntegrity, QStringLiteral("No quedaría ningún usuario administrador.")};
        }
        return db::Status::success();
    });
    return rechazo;
}

bool ConectadoEsAdministrador(Session& session) {
    db::Recordset rows;
    // A query that fails to open counts as not being an administrator.
    return rows.open(session.cnnConexion,
                     QStringLiteral("SELECT USU1COD FROM ACCUSU WHERE USU1COD = ? AND USUBUSU = 'T' AND "
                                    "USUDBAJ IS NULL AND PER2COD = 1"),
                     {session.strUsuario})
               .ok() &&
           !rows.eof();
}

bool EsConectado(const Session& session, const QString& codigo) {
    return codigo.compare(session.strUsuario, Qt::CaseInsensitive) == 0;
}

Resultado Confirmado(db::Status commit, const std::shared_ptr<bool>& rechazo, const QString& mensajeFallo) {
    if (commit.ok()) {
        return Resultado::hecho();
    }
    if (rechazo && *rechazo) {
        return Resultado::rechazo(MensajesUsuarios::SinAdministrador());
    }
    return Resultado::fallo(std::move(commit), mensajeFallo);
}

} // namespace dovra::GuardaAdministrador
