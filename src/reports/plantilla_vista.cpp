/*
 * Builds the icon list in which templates are shown, and its rows. templateList registers one
 * picture under each of four keys, and a row made by templateRow names its picture by such a key,
 * so both must use the same ones.
 */
#include <reports/plantilla_vista.h>

#include <foundation/register_list.h>

namespace dovra::reports {

namespace {

QIcon ImagenPlantilla(const QString& clave) {
    QIcon imagen;
    // One file for each size, so that small and large views each have a picture drawn for them.
    for (const int lado : {16, 48}) {
        imagen.addFile(picturePath(kTemplatePictures, QStringLiteral("plantilla_%1_%2").arg(clave).arg(lado)),
                       QSize(lado, lado));
    }
    return imagen;
}

} // namespace

RegisterList* templateList(QWidget* parent, bool multipleSelection) {
    auto* lista = new RegisterList(parent, {{QStringLiteral("Nombre"), QStringLiteral("PLACNOM"), 4500}},
                                   multipleSelection);
    QHash<QString, QIcon> imagenes;
    for (const QString& clave :
         {QStringLiteral("W"), QStringLiteral("WP"), QStringLiteral("E"), QStringLiteral("EP")}) {
        imagenes.insert(clave, ImagenPlantilla(clave));
    }
    lista->model().setImages(std::move(imagenes));
    lista->setLargeIconSize(QSize(48, 48));
    lista->setView(RegisterList::View::Icons);
    return lista;
}

ListRow templateRow(qint64 number, const QString& name, const QString& picture) {
    // Key, picture and the single cell of the "Nombre" column.
    return {QString::number(number), picture, {name}};
}

} // namespace dovra::reports
