#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dovra::test {

// An import workbook written by the spreadsheet layer at path: the headers in row 1, then one row per list
// of texts, from column B. False when it could not be written.
bool escribirLibroIncidencias(const QString& path, const QList<QStringList>& filas);

// A complete incidence as a sheet row from B: dated 14/02/2025, detected by Ana Sanz Lorente, gravity 3,
// class ENT, with the origin, kind, V.R. and deciders given.
QStringList incidenciaCompleta(const char* origen, const char* tipo, const char* vr = "",
                               const char* decisores = "");

} // namespace dovra::test
