#include <shell/panel_menus.h>

#include <QPainter>

namespace dovra {

PanelMenus::PanelMenus(QWidget* parent) : QWidget(parent) {}

void PanelMenus::setFondo(const QIcon& fondo) {
    fondo_ = fondo;
    update();
}

void PanelMenus::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QList<QSize> sizes = fondo_.availableSizes();
    if (sizes.isEmpty()) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), fondo_.pixmap(sizes.last(), devicePixelRatioF()));
}

} // namespace dovra
