/*
 * Finds and prepares the folder where templates are edited, inside the application's local data.
 * An empty result means that it could not be made ready.
 */
#include <reports/plantilla_carpeta.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace dovra::reports {

QString CarpetaEdicionPlantillas() {
    const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (datos.isEmpty()) {
        return {};
    }
    const QString carpeta = QDir(datos).filePath(QStringLiteral("Plantillas"));
    // mkpath also succeeds when the folder exists, so its permissions are narrowed to the owner on
    // each call.
    if (!QDir().mkpath(carpeta) || !QFileInfo(carpeta).isDir() ||
        !QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        return {};
    }
    return carpeta;
}

} // namespace dovra::reports
