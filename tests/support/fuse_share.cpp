#include <support/fuse_share.h>
#include <support/patience.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace dovra::test {

bool FuseShare::available() {
    return QFileInfo::exists(QStringLiteral("/dev/fuse"));
}

FuseShare::FuseShare(const QString& folder, const QString& program, int keptLookupsSeconds,
                     const QProcessEnvironment& environment) {
    QStringList arguments{QStringLiteral("--multithreaded"), QStringLiteral("--enable-lock-forwarding"),
                          QStringLiteral("-o"), QStringLiteral("direct_io")};
    if (!program.isEmpty()) {
        arguments << QStringLiteral("-o") << QStringLiteral("subtype=") + program;
    }
    if (keptLookupsSeconds > 0) {
        arguments << QStringLiteral("-o")
                  << QStringLiteral("entry_timeout=%1,attr_timeout=%1").arg(keptLookupsSeconds);
    }
    arguments << folder << mountPoint_.path();
    QProcess bindfs;
    bindfs.setProcessEnvironment(environment);
    bindfs.setProcessChannelMode(QProcess::ForwardedChannels);
    bindfs.start(QStringLiteral("bindfs"), arguments);
    mounted_ =
        bindfs.waitForFinished(-1) && bindfs.exitStatus() == QProcess::NormalExit && bindfs.exitCode() == 0;
}

FuseShare::~FuseShare() {
    if (!mounted_) {
        return;
    }
    // The kernel lets go of a file closed on the mount a moment after close() returns, and a machine busy
    // with other work stretches that moment to seconds; a file still open after the test's patience is one
    // the code under test forgot to close.
    const auto unmount = [this](const QString& flags) {
        return QProcess::execute(QStringLiteral("fusermount3"), {flags, mountPoint_.path()}) == 0;
    };
    for (const QDeadlineTimer patience(kPatienceMs); !patience.hasExpired();) {
        if (unmount(QStringLiteral("-u"))) {
            return;
        }
        QThread::msleep(100);
    }
    ADD_FAILURE() << "a file on the share is still open";
    unmount(QStringLiteral("-uz"));
}

QString FuseShare::path(const QString& name) const {
    return QDir(mountPoint_.path()).filePath(name);
}

} // namespace dovra::test
