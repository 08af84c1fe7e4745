/*
 * Finds the pictures of the corrective action windows, all under one folder, and returns them as
 * paths, pixmaps or icons by name or key.
 */
#include <nonconformities/acciones_imagenes.h>

#include <foundation/pictures.h>
#include <incidences/fila_importada.h>

namespace dovra::AccionesImagenes {
namespace {

const QString kCarpeta = QStringLiteral("corrective_actions");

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

QPixmap Fila(const QString& clave) {
    return QPixmap(picturePath(kCarpeta, QStringLiteral("filas/%1_16").arg(clave)));
}

// Holds the 16 and 32 files of the same key, so Qt can pick the one that suits the size asked for.
QIcon Icono(const QString& clave) {
    QIcon imagen = pictureIcon(kCarpeta, QStringLiteral("filas/%1_16").arg(clave));
    imagen.addFile(picturePath(kCarpeta, QStringLiteral("filas/%1_32").arg(clave)));
    return imagen;
}

// An audit wins over the kind; a kind outside 1 to 3, such as 0, gives an empty key.
QString ClaveTipo(bool auditoria, qint16 tipo) {
    if (auditoria) {
        return QStringLiteral("NOC");
    }
    return tipo >= 1 && tipo <= 3 ? FilasImportadas::ClaveTipo(tipo) : QString();
}

} // namespace dovra::AccionesImagenes
