#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures of the day, week and month views (resources/pictures/agenda_views, drawn by its script).
namespace dovra::ImagenesVistas {

extern const QString kCarpeta;

QPixmap Titulo(const char* nombre);
// A mark of the day view: "PER", "AVI", "NOT" or "VOZ".
QIcon Marca(const QString& clave);
QPixmap Fila(const char* nombre);

} // namespace dovra::ImagenesVistas
