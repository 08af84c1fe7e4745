#include <support/workstation_session.h>

#include <foundation/session.h>
#include <support/scripted_responder.h>
#include <support/temporary_database.h>

namespace dovra::test {

bool openWorkstationSession(Session& session, const QString& path, const QString& user, bool pool,
                            int busyTimeoutMs) {
    db::ConnectionOptions options = databaseOptions(path);
    if (busyTimeoutMs > 0) {
        options.busyTimeoutMs = busyTimeoutMs;
    }
    if (!session.cnnConexion.open(options).ok()) {
        return false;
    }
    session.strUsuario = user;
    if (pool) {
        session.pool.IniciarPoolConexiones(options);
    }
    return true;
}

QString saveOutcome(const ScriptedResponder& responder) {
    return responder.shown().isEmpty() ? QStringLiteral("grabado")
                                       : responder.last().text(QStringLiteral("LabMensaje"));
}

} // namespace dovra::test
