#include <shell/panel_menus.h>

#include <QPainter>

namespace dovra {

PanelMenus::PanelMenus(QWidget* parent) : QWidget(parent) {}

void PanelMenus::setFondo(const QIcon& fondo) {
    fondo_ = fondo;
    estirado_ = {};
    update();
}

void PanelMenus::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QList<QSize> sizes = fondo_.availableSizes();
    if (sizes.isEmpty()) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    // Stretched once for the panel's size: drawn stretched, every paint (a group under the mouse) would
    // filter the whole picture again, spread over threads started for it.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (estirado_.size() != pixels || estirado_.devicePixelRatio() != ratio) {
        estirado_ = fondo_.pixmap(sizes.last(), ratio)
                        .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        estirado_.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(0, 0, estirado_);
}

} // namespace dovra
