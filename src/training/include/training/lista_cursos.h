#pragma once

#include <training/curso.h>
#include <training/filtro_cursos.h>

#include <db/status.h>
#include <foundation/register_model.h>

#include <QDate>
#include <QList>
#include <vector>

namespace dovra::db {
class Connection;
}

// What the training plan list shows of each course: its columns and rows.
namespace dovra::ListaCursos {

// The cells of the list's rows, by position; the report and the plain export read them.
enum Columna { kDescripcion, kPrevista, kInicio, kFin, kHoras, kDias, kTipo, kObservaciones, kColumnas };

QList<ListColumn> Columnas();

// A course's row: the code as key, the state letter as picture, the cells in column order.
ListRow Fila(const Curso& curso);

// The rows of the courses that pass the filter on the given day, by planned date then code, each value
// read once from the statement into its row; an employee the filter names is looked up once, by code. A
// failed read leaves no rows.
db::Status CargarFilas(db::Connection& connection, const FiltroCursos& filtro, const QDate& hoy,
                       std::vector<ListRow>& filas);

} // namespace dovra::ListaCursos
