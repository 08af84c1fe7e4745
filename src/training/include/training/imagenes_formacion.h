#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The pictures of the training windows (resources/pictures/training).
namespace dovra::ImagenesFormacion {

QString Boton(const char* nombre);
QPixmap Titulo(const char* nombre);
// A state ("P" ... "C") or mark ("E1", "E2", "E3", "C1") picture, 16 pixels.
QString Fila(const QString& clave);
// The pictures of these keys at 16 and 32 pixels, for a list.
QHash<QString, QIcon> Iconos(const QStringList& claves);

} // namespace dovra::ImagenesFormacion
