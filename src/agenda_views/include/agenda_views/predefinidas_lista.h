#pragma once

#include <agenda_views/categorias_estados_datos.h>
#include <agenda_views/predefinidas_datos.h>
#include <foundation/register_model.h>

// How the catalogue and the picker of predefined annotations show a row: the description, "Hora" as
// "HH:MM" (empty without a time), the state's and the category's names and the category's picture; the
// catalogue adds the notes and "Si"/"No" for the private and alert flags.
namespace dovra::Predefinidas {

QList<ListColumn> ColumnasCatalogo();
QList<ListColumn> ColumnasSelector();
ListRow FilaLista(const Predefinida& fila, const CatalogosAgenda::Descripciones& descripciones,
                  bool completa);

} // namespace dovra::Predefinidas
