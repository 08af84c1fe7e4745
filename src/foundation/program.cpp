/*
 * Decides where the program's files live. An installed program reads data from its data folder and
 * keeps settings and user files in the user's own folders; otherwise everything sits beside the
 * executable. ScopedLocation replaces folder and name for its lifetime, and a replaced folder
 * switches the installed layout off.
 */
#include <foundation/program.h>

#include <dovra/build_config.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace dovra::program {

namespace {
QString folderOverride;
QString nameOverride;

// The installed program's read-only data; empty when the executable does not sit in an installed tree.
QString installedDataFolder() {
    if (!folderOverride.isEmpty()) {
        return {};
    }
    const QString data = QDir::cleanPath(QDir(folder()).filePath(QLatin1String(build::kInstalledDataFolder)));
    return QFileInfo(data).isDir() ? data : QString();
}

// A path in the user's folder of the given kind, made when missing.
QString userPath(QStandardPaths::StandardLocation kind, const QString& relativePath) {
    // Just this base folder is created; a subfolder inside relativePath is left to the caller.
    const QString base =
        QStandardPaths::writableLocation(kind) + QLatin1Char('/') + QLatin1String(build::kUserFolderName);
    QDir().mkpath(base);
    return base + QLatin1Char('/') + relativePath;
}

} // namespace

QString name() {
    if (!nameOverride.isEmpty()) {
        return nameOverride;
    }
    // Drops the last suffix alone: "a.b.exe" gives "a.b".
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

// Either sign is enough: a data folder is found, or the executable's folder cannot be written to,
// in which case settings could not be kept there.
bool installed() {
    if (!folderOverride.isEmpty()) {
        return false;
    }
    return !installedDataFolder().isEmpty() || !QFileInfo(folder()).isWritable();
}

QString dataFile(const QString& relativePath) {
    const QString data = installedDataFolder();
    return data.isEmpty() ? file(relativePath) : data + QLatin1Char('/') + relativePath;
}

QString settingsFile(const QString& relativePath) {
    return installed() ? userPath(QStandardPaths::GenericConfigLocation, relativePath) : file(relativePath);
}

QString userFile(const QString& relativePath) {
    return installed() ? userPath(QStandardPaths::GenericDataLocation, relativePath) : file(relativePath);
}

QString runtimeFolder() {
    // Qt makes the folder, private to the user, when the session names none.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// The previous values are saved in the object, so nested scopes work as long as they end in the
// reverse order of their creation.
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
