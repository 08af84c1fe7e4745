#include <shell/dibujo_bandas.h>

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace dovra {

void drawInBands(QPainter& painter, const QRect& target, const QPixmap& picture) {
    // A band stays under the rows the engine would share out, in the device's own pixels.
    constexpr int kDeviceRows = 48;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const int band = std::max(1, int(kDeviceRows / ratio));
    for (int top = target.top(); top <= target.bottom(); top += band) {
        painter.save();
        painter.setClipRect(QRect(target.left(), top, target.width(), band), Qt::IntersectClip);
        painter.drawPixmap(target, picture);
        painter.restore();
    }
}

} // namespace dovra
