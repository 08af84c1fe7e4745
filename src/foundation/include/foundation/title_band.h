#pragma once

#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace dovra {

// The band across the top of most windows: the resources window's first title background stretched (or the
// background given), the window's own picture at its left and its title, underlined by two lines.
struct TitleBand {
    QLabel* imgFondoTitulo = nullptr;
    QLabel* imgTitulo = nullptr;
    QLabel* labTitulo = nullptr;
};

TitleBand addTitleBand(QWidget& window, int widthTwips, const QString& title, const QPixmap& picture = {},
                       const QPixmap& background = {});

} // namespace dovra
