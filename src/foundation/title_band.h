#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace dovra {

// The band across the top of most windows: a stretched background picture, the window's own picture
// at its left and its title, underlined by two lines. The pictures are the caller's to set.
struct TitleBand {
    QLabel* imgFondoTitulo = nullptr;
    QLabel* imgTitulo = nullptr;
    QLabel* labTitulo = nullptr;
};

TitleBand addTitleBand(QWidget& window, int widthTwips, const QString& title);

} // namespace dovra
