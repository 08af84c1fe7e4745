#pragma once

#include <QImage>
#include <QWidget>

namespace dovra::reports {

// The preview's white page: shows the page the last report run drew. Any button but the right one,
// released over it, asks for the zoom; the right one for the popup menu.
class PaginaPreliminar : public QWidget {
    Q_OBJECT

public:
    explicit PaginaPreliminar(QWidget* padre);

    void EstablecerImagen(const QImage& imagen);
    void Borrar();
    const QImage& Imagen() const { return imagen_; }

signals:
    void zoomPedido();
    void menuPedido(const QPoint& posicionGlobal);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    QImage imagen_;
};

} // namespace dovra::reports
