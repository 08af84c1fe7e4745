/*
 * Turns short picture names and row keys into paths, pixmaps and icons, all looked up in the one
 * training folder through the foundation's picture functions.
 */
#include <training/imagenes_formacion.h>

#include <foundation/pictures.h>

namespace dovra::ImagenesFormacion {
namespace {

const QString kCarpeta = QStringLiteral("training");

} // namespace

QString Boton(const char* nombre) {
    return picturePath(kCarpeta, QStringLiteral("botones/%1").arg(QLatin1String(nombre)));
}

QPixmap Titulo(const char* nombre) {
    return QPixmap(picturePath(kCarpeta, QStringLiteral("titulo_%1").arg(QLatin1String(nombre))));
}

QString Fila(const QString& clave) {
    return picturePath(kCarpeta, QStringLiteral("filas/%1_16").arg(clave));
}

QHash<QString, QIcon> Iconos(const QStringList& claves) {
    QHash<QString, QIcon> iconos;
    for (const QString& clave : claves) {
        QIcon icono = pictureIcon(kCarpeta, QStringLiteral("filas/%1_16").arg(clave));
        // Adds a second file to the same icon, so Qt can pick by the size asked for: key "P" draws
        // on P_16 and P_32.
        icono.addFile(picturePath(kCarpeta, QStringLiteral("filas/%1_32").arg(clave)));
        iconos.insert(clave, icono);
    }
    return iconos;
}

} // namespace dovra::ImagenesFormacion
