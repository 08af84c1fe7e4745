#include <support/workstation_session.h>

#include <dovra/build_config.h>
#include <foundation/session.h>

namespace dovra::test {

bool openWorkstationSession(Session& session, const QString& path, const QString& user) {
    db::ConnectionOptions options;
    options.path = path;
    options.password = QString::fromLatin1(build::kDefaultDatabasePassword);
    if (!session.cnnConexion.open(options).ok()) {
        return false;
    }
    session.strUsuario = user;
    session.pool.IniciarPoolConexiones(options);
    return true;
}

} // namespace dovra::test
