#pragma once

#include <foundation/register_commands.h>

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>

namespace dovra::ImagenesAcceso {

// A button picture of the access windows ("aceptar", "nuevo"...).
QString Boton(const QString& nombre);
// Any picture of the access windows, by its name under their folder ("permisos/ESC_16").
QString Imagen(const QString& nombre);
QIcon Icono(const QString& nombre);
// The row pictures of these keys (filas/<key>_16 and _32), each in both sizes of the lists' views.
QHash<QString, QIcon> Filas(const QStringList& claves);

// A command of an access register's list, with its popup item, its button and the button's picture.
ListCommand Orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, bool cambia, std::function<void()> ejecutar);

} // namespace dovra::ImagenesAcceso
