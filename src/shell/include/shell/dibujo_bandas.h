#pragma once

class QPainter;
class QPixmap;
class QRect;

namespace dovra {

// Draws `picture` into `target` as one drawing does (stretched when the sizes differ, smoothly if the
// painter says so), a band of a few rows at a time: the drawing engine spreads a taller drawing over
// threads that it starts for it, which costs more than the drawing itself. The painter's own clip is kept.
void drawInBands(QPainter& painter, const QRect& target, const QPixmap& picture);

} // namespace dovra
