#include <shell/panel_menus.h>

#include <QPainter>

namespace dovra {

PanelMenus::PanelMenus(QWidget* parent) : QWidget(parent) {}

void PanelMenus::setFondo(const QIcon& fondo) {
    fondo_ = fondo;
    estirado_ = {};
    update();
}

QPixmap PanelMenus::estirar(const QPixmap& picture, qreal ratio) const {
    QPixmap stretched(size() * ratio);
    stretched.setDevicePixelRatio(ratio);
    QPainter painter(&stretched);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // In bands of a few rows: the drawing engine spreads a taller stretch over threads that it starts
    // for it, which costs more than the stretch itself. The bands share one stretch, so the picture is the
    // one a single drawing makes.
    constexpr int kBand = 48;
    for (int top = 0; top < height(); top += kBand) {
        painter.setClipRect(QRect(0, top, width(), kBand));
        painter.drawPixmap(rect(), picture);
    }
    return stretched;
}

void PanelMenus::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QList<QSize> sizes = fondo_.availableSizes();
    if (sizes.isEmpty()) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    // Stretched once for the panel's size: drawn stretched, every paint (a group under the mouse) would
    // filter the whole picture again.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (estirado_.size() != pixels || estirado_.devicePixelRatio() != ratio) {
        estirado_ = estirar(fondo_.pixmap(sizes.last(), ratio), ratio);
    }
    painter.drawPixmap(0, 0, estirado_);
}

} // namespace dovra
