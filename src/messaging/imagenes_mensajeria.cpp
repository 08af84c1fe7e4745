/*
 * Builds the paths, pixmaps and icons of the messaging pictures from short names, so that windows
 * need not know the folder layout.
 */
#include <messaging/imagenes_mensajeria.h>

#include <foundation/pictures.h>

namespace dovra::ImagenesMensajeria {
namespace {

const QString kCarpeta = QStringLiteral("messaging");

// Only keys listed here reach the table that Filas returns. A new row picture needs its key added
// as well as its two image files.
const char* const kFilas[] = {"TE",
                              "VO",
                              "TV",
                              "RECIBIDOS",
                              "ENVIADOS",
                              "BORRADOS",
                              "CARPETAC",
                              "CARPETAA",
                              "USUARIO_CONECTADO",
                              "USUARIO_DESCONECTADO",
                              "GRUPO",
                              "DEPTO",
                              "ICONO",
                              "NORVO"};

} // namespace

QString Boton(const char* nombre) {
    return picturePath(kCarpeta, QStringLiteral("botones/%1").arg(QLatin1String(nombre)));
}

QPixmap Titulo(const char* nombre) {
    return QPixmap(picturePath(kCarpeta, QStringLiteral("titulo_%1").arg(QLatin1String(nombre))));
}

// Joins the 16 and 32 variants in one icon, from which Qt picks according to the size requested.
QIcon Fila(const QString& clave) {
    QIcon icono = pictureIcon(kCarpeta, QStringLiteral("filas/%1_16").arg(clave));
    icono.addFile(picturePath(kCarpeta, QStringLiteral("filas/%1_32").arg(clave)));
    return icono;
}

// Builds a fresh table on each call, keyed by the names that list rows use for their picture.
QHash<QString, QIcon> Filas() {
    QHash<QString, QIcon> imagenes;
    for (const char* clave : kFilas) {
        imagenes.insert(QString::fromLatin1(clave), Fila(QString::fromLatin1(clave)));
    }
    return imagenes;
}

} // namespace dovra::ImagenesMensajeria
