#include <access/imagenes_acceso.h>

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
    QHash<QString, QIcon> imagenes;
    for (const QString& clave : claves) {
        QIcon icono;
        for (const int lado : {16, 32}) {
            icono.addFile(Imagen(QStringLiteral("filas/%1_%2").arg(clave).arg(lado)), QSize(lado, lado));
        }
        imagenes.insert(clave, icono);
    }
    return imagenes;
}

ListCommand Orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, bool cambia, std::function<void()> ejecutar) {
    return ListCommand::command(QStringLiteral("access"), nombre, titulo, boton, ayuda, dibujo, cambia,
                                std::move(ejecutar));
}

} // namespace dovra::ImagenesAcceso
