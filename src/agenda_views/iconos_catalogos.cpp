/*
 * Provides the pictures of the catalogue windows, as icon tables whose text keys must match the
 * image keys of the list rows.
 */
#include <agenda_views/iconos_catalogos.h>

#include <agenda/imagenes_agenda.h>
#include <foundation/pictures.h>

namespace dovra::IconosCatalogos {

QString Carpeta() {
    return QStringLiteral("agenda_catalogs");
}

QPixmap Titulo(const char* nombre) {
    return QPixmap(picturePath(Carpeta(), QLatin1String(nombre)));
}

QHash<QString, QIcon> Categorias() {
    QHash<QString, QIcon> iconos;
    // Numbers run from 1 to kCategorias inclusive, so 0 has no picture. Each icon carries both
    // sizes, letting Qt choose by the size requested.
    for (int numero = 1; numero <= ImagenesAgenda::kCategorias; ++numero) {
        QIcon icono = ImagenesAgenda::CategoriaPequena(numero);
        icono.addPixmap(ImagenesAgenda::CategoriaGrande(numero));
        iconos.insert(QString::number(numero), icono);
    }
    return iconos;
}

QHash<QString, QIcon> Estados() {
    QIcon icono(picturePath(Carpeta(), QStringLiteral("filas/ICONO_16")));
    icono.addFile(picturePath(Carpeta(), QStringLiteral("filas/ICONO_48")));
    // A single entry, since every state row uses the same key.
    return {{QStringLiteral("ICONO"), icono}};
}

QIcon Marca(const QString& clave) {
    return pictureIcon(Carpeta(), QStringLiteral("marcas/%1_16").arg(clave));
}

} // namespace dovra::IconosCatalogos
