#pragma once

#include <QSize>

class QListView;

namespace dovra {

// The cell of a large-icon view in which every caption of its model reads whole, wrapped under its picture:
// at least `narrowest` pixels wide and room for two lines; wider for a word that does not fit (up to twice
// as wide, where a longer word breaks) and taller for a caption that needs more lines.
QSize largeIconCell(const QListView& icons, const QSize& picture, int narrowest = 96);

} // namespace dovra
