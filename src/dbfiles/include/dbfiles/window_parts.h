#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace dovra {

// A word-wrapped label of plain text, aligned to its top left, at geometry in parent.
QLabel* addText(QWidget& parent, const QString& name, const QString& text, const QRect& geometry);

// The picture band down the side of the database files' windows, imgFondoLateral.
QLabel* addSideBand(QWidget& window, const QRect& geometry);

} // namespace dovra
