#pragma once

#include <foundation/register_model.h>
#include <incidences/clase_fila.h>

#include <QHash>
#include <QIcon>

// The rows of the incidence-class list: its columns, its picture and one row per class.
namespace dovra::ListaClases {

// The folder of the subsystem's pictures.
QString Carpeta();

QList<ListColumn> Columnas();
QHash<QString, QIcon> Imagenes();
// The code, the description and the kind's name (empty for a kind that has none).
ListRow Fila(const ClaseFila& clase);

enum Columna { kCodigo, kDescripcion, kTipo };

} // namespace dovra::ListaClases
