/*
 * Supplies the "access" picture set to the shared picture and command helpers, so that callers
 * give just a picture name, row keys or a command's details; Boton goes through Imagen with
 * "botones/" put before the name.
 */
#include <access/imagenes_acceso.h>

#include <foundation/field_helpers.h>
#include <foundation/pictures.h>

namespace dovra::ImagenesAcceso {

QString Boton(const QString& nombre) {
    return Imagen(QStringLiteral("botones/") + nombre);
}

QString Imagen(const QString& nombre) {
    return picturePath(QStringLiteral("access"), nombre);
}

QIcon Icono(const QString& nombre) {
    return pictureIcon(QStringLiteral("access"), nombre);
}

QHash<QString, QIcon> Filas(const QStringList& claves) {
    return rowPictures(QStringLiteral("access"), claves);
}

ListCommand Orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, bool cambia, std::function<void()> ejecutar) {
    return ListCommand::command(QStringLiteral("access"), nombre, titulo, boton, ayuda, dibujo, cambia,
                                std::move(ejecutar));
}

} // namespace dovra::ImagenesAcceso
