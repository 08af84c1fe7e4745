/*
 * Turns short picture keys into the paths, icons and pixmaps of the evaluation windows, within the
 * one folder kCarpeta. Buttons, titles and rows each have their own name pattern, and row pictures
 * end in their size, 16 or 32.
 */
#include <evaluation/imagenes_valoracion.h>

#include <foundation/pictures.h>

namespace dovra::ImagenesValoracion {
namespace {

const QString kCarpeta = QStringLiteral("evaluation");

// One icon carries both sizes, so Qt can choose by the size drawn: "CLI" loads filas/CLI_16 and
// filas/CLI_32.
QIcon icono(const QString& clave) {
    QIcon imagen = pictureIcon(kCarpeta, QStringLiteral("filas/%1_16").arg(clave));
    imagen.addFile(picturePath(kCarpeta, QStringLiteral("filas/%1_32").arg(clave)));
    return imagen;
}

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

QString Fila(const QString& clave) {
    return picturePath(kCarpeta, QStringLiteral("filas/%1_16").arg(clave));
}

QString ClaveTipo(qint16 tipo) {
    switch (tipo) {
    case 1:
        return QStringLiteral("CLI");
    case 2:
        return QStringLiteral("PRO");
    case 3:
        return QStringLiteral("INT");
    default:
        return {};
    }
}

QHash<QString, QIcon> Lista() {
    QHash<QString, QIcon> imagenes{{QStringLiteral("ICONO"), icono(QStringLiteral("ICONO"))}};
    // The kind's number is the key while ClaveTipo names the file, so "2" gives the PRO picture.
    for (qint16 tipo = 1; tipo <= 3; ++tipo) {
        imagenes.insert(QString::number(tipo), icono(ClaveTipo(tipo)));
    }
    return imagenes;
}

QHash<QString, QIcon> Decisores() {
    return {{QStringLiteral("D"), icono(QStringLiteral("D"))}};
}

} // namespace dovra::ImagenesValoracion
