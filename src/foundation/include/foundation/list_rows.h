#pragma once

#include <foundation/register_model.h>

#include <QList>
#include <QString>
#include <utility>
#include <vector>

class QWidget;

// What the register lists do with their rows beyond the list itself: the order they open in and the
// legend of their row pictures.
namespace dovra {

// Puts the rows in the order the lists open in: by code left-padded with blanks to 20 characters, so
// that numeric codes come in numeric order (2, 10, 100), without marking a header as sorted.
void sortByCode(std::vector<ListRow>& rows);

// A legend under a list: each row picture (filas/<key>_16 of the folder) with its text, side by side from
// the left, at the given top in twips. Controls imgLeyenda(i) and labLeyenda(i).
void addRowLegend(QWidget& window, const QString& folder, const QList<std::pair<QString, QString>>& legend,
                  int left, int top);

} // namespace dovra
