/*
 * Builds resource paths such as ":/dovra/lista/boton_nuevo.png" and loads pictures from them; an
 * unreadable PNG yields a null pixmap.
 */
#include <foundation/pictures.h>

#include <QFile>
#include <QImageReader>

namespace dovra {

QString picturePath(const QString& folder, const QString& name) {
    if (folder.isEmpty()) {
        return QStringLiteral(":/dovra/%1.png").arg(name);
    }
    return QStringLiteral(":/dovra/%1/%2.png").arg(folder, name);
}

QPixmap pngPicture(const QString& path) {
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon pictureIcon(const QString& folder, const QString& name) {
    const QString path = picturePath(folder, name);
    // QIcon(path) is not null even when the file is missing, so existence is tested first.
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace dovra
