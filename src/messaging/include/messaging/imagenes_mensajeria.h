#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures of the messaging windows, under :/dovra/messaging/.
namespace dovra::ImagenesMensajeria {

QString Boton(const char* nombre);
QPixmap Titulo(const char* nombre);
// A list or tree picture by its key ("TE", "RECIBIDOS", "USUARIO_CONECTADO" ...), 16 and 32 pixels.
QIcon Fila(const QString& clave);
// Every list picture by key, for a list model.
QHash<QString, QIcon> Filas();

} // namespace dovra::ImagenesMensajeria
