#pragma once

#include <nonconformities/no_conformidades_fila.h>

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures of the non-conformity list, under :/dovra/nonconformities/.
namespace dovra::ImagenesNoConformidades {

QPixmap Titulo();
// The 16-pixel picture of a row key: "ICONO" (a non-conformity) and the kinds "CLI", "PRO", "INT", "AUD".
QString Fila(const QString& clave);
// The kind picture of a non-conformity: "AUD" for an audit, "CLI", "PRO" or "INT" for the incidence kinds;
// empty for any other kind.
QString ClaveTipo(const NoConformidadListada& fila);
// The kind number the list's kind column shows: the incidence kind 1 to 3, 4 for an audit; empty otherwise.
QString TextoTipo(const NoConformidadListada& fila);
// The list's pictures: the row picture "ICONO" and the kind pictures under the kind column's texts.
QHash<QString, QIcon> Lista();

} // namespace dovra::ImagenesNoConformidades
