/*
 * Adds the picture folder "personnel" to each call and passes it on to the foundation helpers, so
 * that callers name only the picture and the folder is written in one place.
 */
#include <personnel/imagenes_personal.h>

#include <foundation/field_helpers.h>
#include <foundation/pictures.h>

namespace dovra::ImagenesPersonal {
namespace {

const QString kCarpeta = QStringLiteral("personnel");

} // namespace

QString Imagen(const QString& nombre) {
    return picturePath(kCarpeta, nombre);
}

QHash<QString, QIcon> Filas(const QStringList& claves) {
    return rowPictures(kCarpeta, claves);
}

ListCommand Orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, bool cambia, std::function<void()> ejecutar) {
    return ListCommand::command(kCarpeta, nombre, titulo, boton, ayuda, dibujo, cambia, std::move(ejecutar));
}

} // namespace dovra::ImagenesPersonal
