#pragma once

#include <foundation/register_model.h>
#include <incidences/fila_importada.h>

#include <QHash>
#include <QIcon>

// The rows of the incidence import list: its columns, its pictures (kinds and statuses) and one row per
// imported incidence, keyed by its provisional number.
namespace dovra::ListaImportacion {

QList<ListColumn> Columnas();
QHash<QString, QIcon> Imagenes();
// The row of an imported incidence; the number is padded with blanks to ancho.
ListRow Fila(const FilaImportada& fila, int ancho);

enum Columna { kNumero, kEstado };

} // namespace dovra::ListaImportacion
