#pragma once

#include <foundation/register_commands.h>

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>

// The pictures of the employee and job position windows, under resources/pictures/personnel.
namespace dovra::ImagenesPersonal {

QString Imagen(const QString& nombre);
// The list pictures of these keys (filas/<key>_16 and _32), each in both sizes of the lists' views.
QHash<QString, QIcon> Filas(const QStringList& claves);

// A command of a personnel list, with its popup item, its button and the button's picture
// (botones/<dibujo>).
ListCommand Orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, bool cambia, std::function<void()> ejecutar);

} // namespace dovra::ImagenesPersonal
