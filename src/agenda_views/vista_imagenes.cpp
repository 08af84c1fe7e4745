/*
 * Finds the agenda views' pictures and icons by name in one picture folder, where marks and row
 * pictures have subfolders and names ending in _16.
 */
#include <agenda_views/vista_imagenes.h>

#include <foundation/pictures.h>

namespace dovra::ImagenesVistas {

const QString kCarpeta = QStringLiteral("agenda_views");

QPixmap Titulo(const char* nombre) {
    return QPixmap(picturePath(kCarpeta, QLatin1String(nombre)));
}

QIcon Marca(const QString& clave) {
    return pictureIcon(kCarpeta, QStringLiteral("marcas/%1_16").arg(clave));
}

QPixmap Fila(const char* nombre) {
    return QPixmap(picturePath(kCarpeta, QStringLiteral("filas/%1_16").arg(QLatin1String(nombre))));
}

} // namespace dovra::ImagenesVistas
