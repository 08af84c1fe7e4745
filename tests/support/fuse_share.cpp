#include <support/fuse_share.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace dovra::test {

bool FuseShare::available() {
    return QFileInfo::exists(QStringLiteral("/dev/fuse"));
}

FuseShare::FuseShare(const QString& folder) {
    const QStringList arguments{QStringLiteral("--multithreaded"),
                                QStringLiteral("--enable-lock-forwarding"),
                                QStringLiteral("-o"),
                                QStringLiteral("direct_io"),
                                folder,
                                mountPoint_.path()};
    mounted_ = QProcess::execute(QStringLiteral("bindfs"), arguments) == 0;
}

FuseShare::~FuseShare() {
    if (mounted_) {
        EXPECT_EQ(
            QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), mountPoint_.path()}), 0);
    }
}

QString FuseShare::path(const QString& name) const {
    return QDir(mountPoint_.path()).filePath(name);
}

} // namespace dovra::test
