#include <foundation/pictures.h>

#include <QFile>

namespace dovra {

QString picturePath(const QString& folder, const QString& name) {
    if (folder.isEmpty()) {
        return QStringLiteral(":/dovra/%1.png").arg(name);
    }
    return QStringLiteral(":/dovra/%1/%2.png").arg(folder, name);
}

QIcon pictureIcon(const QString& folder, const QString& name) {
    const QString path = picturePath(folder, name);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace dovra
