#include <access/imagenes_acceso.h>

#include <foundation/pictures.h>

namespace dovra::ImagenesAcceso {

QString Boton(const QString& nombre) {
    return picturePath(QStringLiteral("access"), QStringLiteral("botones/") + nombre);
}

} // namespace dovra::ImagenesAcceso
