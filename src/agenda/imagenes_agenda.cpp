/*
 * Builds the paths of the agenda's pictures and loads them as pixmaps or icons, all from one
 * folder.
 */
#include <agenda/imagenes_agenda.h>

#include <foundation/pictures.h>

namespace dovra::ImagenesAgenda {
namespace {

const QString kCarpeta = QStringLiteral("agenda");

// Number 3 at side 48 gives "categorias/3_48".
QString categoria(int numero, int lado) {
    return picturePath(kCarpeta, QStringLiteral("categorias/%1_%2").arg(numero).arg(lado));
}

} // namespace

QString Boton(const char* nombre) {
    return picturePath(kCarpeta, QStringLiteral("botones/%1").arg(QLatin1String(nombre)));
}

QPixmap Titulo(const char* nombre) {
    return QPixmap(picturePath(kCarpeta, QStringLiteral("titulo_%1").arg(QLatin1String(nombre))));
}

// A number outside 1 to kCategorias, such as 0 for no category, gives a null pixmap without a
// lookup.
QPixmap CategoriaGrande(int numero) {
    return numero >= 1 && numero <= kCategorias ? QPixmap(categoria(numero, 48)) : QPixmap();
}

QIcon CategoriaPequena(int numero) {
    return numero >= 1 && numero <= kCategorias
               ? pictureIcon(kCarpeta, QStringLiteral("categorias/%1_16").arg(numero))
               : QIcon();
}

} // namespace dovra::ImagenesAgenda
