#include <foundation/single_instance.h>

#include <foundation/program.h>

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>

namespace dovra {

namespace {
constexpr int kKnockTimeoutMs = 2000;
} // namespace

SingleInstance::SingleInstance(QString key, QObject* parent) : QObject(parent), key_(std::move(key)) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* knock = server_.nextPendingConnection()) {
            connect(knock, &QLocalSocket::disconnected, knock, &QObject::deleteLater);
            knock->disconnectFromServer();
            emit activationRequested();
        }
    });
}

QString SingleInstance::programKey() {
    return QDir(program::runtimeFolder()).filePath(program::name() + QStringLiteral(".socket"));
}

bool SingleInstance::claim() {
    // Two starts at the same moment must not both find the socket free; the lock file orders them, and
    // QLockFile clears a lock left by a process that no longer exists.
    QLockFile lock(key_ + QStringLiteral(".lock"));
    lock.tryLock(kKnockTimeoutMs * 2);

    QLocalSocket knock;
    knock.connectToServer(key_);
    if (knock.waitForConnected(kKnockTimeoutMs)) {
        knock.disconnectFromServer();
        return false;
    }
    // Nobody answers: a socket file left by a crashed instance would block listening, so it goes.
    QLocalServer::removeServer(key_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(key_);
    return true;
}

} // namespace dovra
