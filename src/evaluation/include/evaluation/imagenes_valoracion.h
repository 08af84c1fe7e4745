#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures of the evaluation windows, under :/dovra/evaluation/.
namespace dovra::ImagenesValoracion {

// The folder of the windows' pictures.
QString Carpeta();
QString Boton(const char* nombre);
QPixmap Titulo(const char* nombre);
// The 16-pixel picture of a row key: "ICONO", "CLI", "PRO", "INT", "D".
QString Fila(const QString& clave);
// The picture key of an incidence kind: "CLI", "PRO" or "INT"; empty for any other kind.
QString ClaveTipo(qint16 tipo);
// The list's pictures: the row picture "ICONO" and the kind pictures under the kind numbers "1" to "3".
QHash<QString, QIcon> Lista();
// The decider row picture "D".
QHash<QString, QIcon> Decisores();

} // namespace dovra::ImagenesValoracion
