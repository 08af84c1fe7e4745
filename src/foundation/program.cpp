#include <foundation/program.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace dovra::program {

namespace {
QString folderOverride;
QString nameOverride;
} // namespace

QString name() {
    if (!nameOverride.isEmpty()) {
        return nameOverride;
    }
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString folder() {
    if (!folderOverride.isEmpty()) {
        return folderOverride;
    }
    return QCoreApplication::applicationDirPath();
}

QString file(const QString& relativePath) {
    return folder() + QLatin1Char('/') + relativePath;
}

ScopedLocation::ScopedLocation(const QString& folder, const QString& name)
    : previousFolder_(folderOverride), previousName_(nameOverride) {
    folderOverride = folder;
    nameOverride = name;
}

ScopedLocation::~ScopedLocation() {
    folderOverride = previousFolder_;
    nameOverride = previousName_;
}

} // namespace dovra::program
