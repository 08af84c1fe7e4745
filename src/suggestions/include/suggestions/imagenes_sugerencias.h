#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures of the suggestion windows, compiled in from resources/pictures/suggestions.
namespace dovra::ImagenesSugerencias {

// The folder of the suggestion windows' pictures.
QString Carpeta();
QString Boton(const char* nombre);
QPixmap Titulo(const char* nombre);
// The list's pictures by key: "ICONO" (a suggestion), "CONTESTADA" and "ENTREGADO" (its states).
QHash<QString, QIcon> Lista();
QString Estado(const char* clave);

} // namespace dovra::ImagenesSugerencias
