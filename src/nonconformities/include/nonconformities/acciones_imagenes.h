#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures of the corrective-action windows, drawn in resources/pictures/corrective_actions.
namespace dovra::AccionesImagenes {

// The folder of the windows' pictures.
QString Carpeta();
QString Boton(const char* nombre);
QPixmap Titulo(const char* nombre);
// A tab's or a kind's picture: "ACC", "NOC", "CLI", "PRO", "INT", "D" (decider), "R" (realisation).
QPixmap Fila(const QString& clave);
QIcon Icono(const QString& clave);
// The picture of a non-conformity's kind: "CLI", "PRO", "INT" for an incidence of kind 1 to 3, "NOC" for
// an audit non-conformity, none for any other kind.
QString ClaveTipo(bool auditoria, qint16 tipo);

} // namespace dovra::AccionesImagenes
