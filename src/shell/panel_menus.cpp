#include <shell/dibujo_bandas.h>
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
    drawInBands(painter, rect(), picture);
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
