#pragma once

#include <QList>
#include <QWidget>
#include <array>

class QToolBar;

namespace dovra {

// The band bar across the main window: three toolbars, each in a band with a grip at its left. Bands
// stand in rows; the user drags a band's grip sideways to move where it starts (the band before it
// takes the room) or past its neighbour to swap them, and up or down to join the row above or to start
// a row of its own. The last band of a row takes the rest of the row. Widths are in pixels.
class BandaBarras final : public QWidget {
    Q_OBJECT
public:
    // A band, in its place in the bar: the toolbar it holds (1 to 3), its width and whether it starts a
    // row. The band in the first place always starts the first row.
    struct Banda {
        int barra = 1;
        int ancho = 0;
        bool nuevaFila = false;
        bool operator==(const Banda&) const = default;
    };

    explicit BandaBarras(QWidget* parent = nullptr);

    // Toolbar 1, 2 or 3.
    QToolBar* barra(int numero) const;
    QList<Banda> bandas() const { return bandas_; }
    // Replaces the whole arrangement; each toolbar must stand in exactly one band.
    bool setBandas(const QList<Banda>& bandas);
    int filas() const;

    QSize sizeHint() const override;

signals:
    // The bar's height changed because its rows changed.
    void alturaCambiada(int altura);
    // The empty part of toolbar 1, 2 or 3 was double-clicked.
    void dobleClic(int barra);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Colocacion {
        QRect banda;
        int fila = 0;
    };
    QList<Colocacion> colocar() const;
    int alturaFila() const;
    int posicionEnAgarre(const QPoint& point) const;
    void moverHorizontal(int posicion, int izquierda);
    void moverVertical(int posicion, int sentido);
    void recolocar();

    std::array<QToolBar*, 3> barras_{};
    QList<Banda> bandas_;
    int arrastrada_ = -1;
    int desplazamiento_ = 0;
    int altura_ = 0;
};

} // namespace dovra
