#pragma once

#include <QList>
#include <QStringList>

namespace dovra {
struct Session;
}

namespace dovra::test {

// The sample company's incidences as rows of the incidence import sheet, from column B, every column
// filled as the incidence has it (its deciders' names too): what the import's list and its row editor show
// with the longest real values there are.
QList<QStringList> sampleIncidenceRows(Session& session);

} // namespace dovra::test
