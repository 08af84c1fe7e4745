#pragma once

#include <QRect>

// Window geometry is given in twips: 15 to a pixel at 96 dpi. Qt scales pixels to the screen itself.
namespace dovra {

constexpr int twips(int value) {
    return (value + 7) / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {twips(left), twips(top), twips(width), twips(height)};
}

} // namespace dovra
