#include <foundation/single_instance.h>

#include <foundation/program.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace dovra {

namespace {
constexpr int kKnockTimeoutMs = 2000;

// The socket address of a path; false where the path does not fit one.
bool addressOf(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || std::size_t(name.size()) >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return true;
}

int streamSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Whether an instance listens on the path: it is asked to show itself by a connection that closes at once.
// A queue that is full is tried again until the time runs out.
bool knock(const QString& path) {
    sockaddr_un address{};
    if (!addressOf(path, address)) {
        return false;
    }
    const int socket = streamSocket();
    if (socket < 0) {
        return false;
    }
    const QDeadlineTimer deadline(kKnockTimeoutMs);
    bool answered = false;
    for (;;) {
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            answered = true;
            break;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EINPROGRESS) {
            pollfd wait{socket, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            answered = ::poll(&wait, 1, int(deadline.remainingTime())) == 1 &&
                       ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            break;
        }
        if (errno != EAGAIN || deadline.hasExpired()) {
            break;
        }
        QThread::msleep(10);
    }
    ::close(socket);
    return answered;
}

} // namespace

SingleInstance::SingleInstance(QString key, QObject* parent) : QObject(parent), key_(std::move(key)) {}

SingleInstance::~SingleInstance() {
    if (listening_ >= 0) {
        ::close(listening_);
        removeKey(key_);
    }
}

QString SingleInstance::programKey() {
    return QDir(program::runtimeFolder()).filePath(program::name() + QStringLiteral(".socket"));
}

void SingleInstance::removeKey(const QString& key) {
    ::unlink(QFile::encodeName(key).constData());
}

bool SingleInstance::claim() {
    // Two starts at the same moment must not both find the socket free; the lock file orders them, and
    // QLockFile clears a lock left by a process that no longer exists.
    QLockFile lock(key_ + QStringLiteral(".lock"));
    lock.tryLock(kKnockTimeoutMs * 2);

    if (knock(key_)) {
        return false;
    }
    // Nobody answers: a socket file left by a crashed instance would block listening, so it goes.
    removeKey(key_);
    listen();
    return true;
}

// The socket is made under a passing name, closed to other users, and then given the key's name, so no
// other user ever finds it open. Where it cannot be made, this instance runs without hearing later starts.
void SingleInstance::listen() {
    const QString passing = key_ + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    sockaddr_un named{};
    sockaddr_un address{};
    if (!addressOf(key_, named) || !addressOf(passing, address)) {
        return;
    }
    const int socket = streamSocket();
    if (socket < 0) {
        return;
    }
    removeKey(passing);
    const QByteArray passingName = QFile::encodeName(passing);
    const bool listening = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                           ::listen(socket, SOMAXCONN) == 0 &&
                           ::chmod(passingName.constData(), S_IRWXU) == 0 &&
                           ::rename(passingName.constData(), QFile::encodeName(key_).constData()) == 0;
    if (!listening) {
        ::close(socket);
        removeKey(passing);
        return;
    }
    listening_ = socket;
    knocks_ = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
    connect(knocks_, &QSocketNotifier::activated, this, &SingleInstance::answerKnocks);
}

void SingleInstance::answerKnocks() {
    for (;;) {
        const int knocked = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        if (knocked < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        ::close(knocked);
        emit activationRequested();
    }
}

} // namespace dovra
