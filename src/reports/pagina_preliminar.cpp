/*
 * Widget that shows one page image of a preview and reports clicks on it: the right button asks
 * for a menu at the global position, any other for a zoom.
 */
#include <reports/pagina_preliminar.h>

#include <QMouseEvent>
#include <QPainter>

namespace dovra::reports {

PaginaPreliminar::PaginaPreliminar(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("picOut"));
    // Qt no longer clears the background, so paintEvent must cover the whole rectangle itself; its
    // white fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void PaginaPreliminar::EstablecerImagen(const QImage& imagen) {
    imagen_ = imagen;
    update();
}

void PaginaPreliminar::Borrar() {
    imagen_ = QImage();
    update();
}

void PaginaPreliminar::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.fillRect(rect(), Qt::white);
    if (!imagen_.isNull()) {
        // Stretched to the widget's size, whatever the proportions of the image.
        pintor.drawImage(QRectF(rect()), imagen_);
    }
}

void PaginaPreliminar::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) {
        emit menuPedido(evento->globalPosition().toPoint());
    } else {
        emit zoomPedido();
    }
}

} // namespace dovra::reports
