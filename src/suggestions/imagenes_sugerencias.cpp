/*
 * Turns short keys into the picture paths, pixmaps and icons of the suggestion windows. The kind
 * of picture decides the name around the key: botones/ for buttons, titulo_ for titles, and filas/
 * with a size suffix for row pictures.
 */
#include <suggestions/imagenes_sugerencias.h>

#include <foundation/pictures.h>

namespace dovra::ImagenesSugerencias {
namespace {

const QString kCarpeta = QStringLiteral("suggestions");

} // namespace

QString Carpeta() {
    return kCarpeta;
}

QString Boton(const char* nombre) {
    return picturePath(kCarpeta, QStringLiteral("botones/%1").arg(QLatin1String(nombre)));
}

QPixmap Titulo(const char* nombre) {
    return QPixmap(picturePath(kCarpeta, QStringLiteral("titulo_%1").arg(QLatin1String(nombre))));
}

QString Estado(const char* clave) {
    return picturePath(kCarpeta, QStringLiteral("filas/%1_16").arg(QLatin1String(clave)));
}

QHash<QString, QIcon> Lista() {
    QHash<QString, QIcon> imagenes;
    for (const char* clave : {"ICONO", "CONTESTADA", "ENTREGADO"}) {
        // One icon carries both the 16 and the 32 picture, so Qt can choose by the size it has to
        // draw.
        QIcon icono = pictureIcon(kCarpeta, QStringLiteral("filas/%1_16").arg(QLatin1String(clave)));
        icono.addFile(picturePath(kCarpeta, QStringLiteral("filas/%1_32").arg(QLatin1String(clave))));
        imagenes.insert(QString::fromLatin1(clave), icono);
    }
    return imagenes;
}

} // namespace dovra::ImagenesSugerencias
