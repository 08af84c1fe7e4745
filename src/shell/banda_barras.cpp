/*
 * Lays out three toolbars in draggable bands over one or more rows, and lets the user resize,
 * reorder and restack them by a grip at the left of each band. The state is the flat list bandas_,
 * in which nuevaFila marks the start of a row; enFilas splits it into rows for an operation and
 * aplanar joins them again. Positions are not stored: colocar derives them from bandas_ and the
 * current width for layout, painting and hit-testing alike. Each change of bandas_ after
 * construction is followed by recolocar, which places the toolbars and reports a new height.
 */
#include <shell/banda_barras.h>

#include <foundation/twips.h>

#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>

namespace dovra {
namespace {

constexpr int kAgarre = 9;
constexpr int kAnchoMinimo = 30;
using Filas = QList<QList<BandaBarras::Banda>>;

// The first band opens a row whatever its flag says, so filas.last() has a row to append to.
Filas enFilas(const QList<BandaBarras::Banda>& bandas) {
    Filas filas;
    for (qsizetype i = 0; i < bandas.size(); ++i) {
        if (i == 0 || bandas[i].nuevaFila) {
            filas.append(QList<BandaBarras::Banda>());
        }
        filas.last().append(bandas[i]);
    }
    return filas;
}

// The flags are rebuilt from the positions, so callers may move bands between rows without
// touching nuevaFila. The very first band gets false.
QList<BandaBarras::Banda> aplanar(const Filas& filas) {
    QList<BandaBarras::Banda> bandas;
    for (qsizetype f = 0; f < filas.size(); ++f) {
        for (qsizetype i = 0; i < filas[f].size(); ++i) {
            BandaBarras::Banda banda = filas[f][i];
            banda.nuevaFila = f > 0 && i == 0;
            bandas.append(banda);
        }
    }
    return bandas;
}

} // namespace

BandaBarras::BandaBarras(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cbrBarra"));
    // Without tracking, move events would come only with a button held, and the cursor could not
    // change over a grip.
    setMouseTracking(true);
    const std::array<int, 3> anchos = {twips(4800), twips(4005), twips(1995)};
    for (int i = 0; i < 3; ++i) {
        auto* toolbar = new QToolBar(this);
        toolbar->setObjectName(QStringLiteral("tbrAccesos(%1)").arg(i + 1));
        toolbar->setMovable(false);
        toolbar->setFloatable(false);
        toolbar->setIconSize(QSize(16, 16));
        toolbar->installEventFilter(this);
        barras_[i] = toolbar;
        bandas_.append({i + 1, anchos[i], false});
    }
    // Has to follow the loop, because alturaFila asks every toolbar for its size hint. Setting
    // altura_ here also keeps recolocar from reporting the starting height as a change.
    altura_ = alturaFila();
    resize(twips(11385), altura_);
}

QToolBar* BandaBarras::barra(int numero) const {
    return numero >= 1 && numero <= 3 ? barras_[numero - 1] : nullptr;
}

// Accepts the toolbars 1, 2 and 3 once each, in any order. With a missing, repeated or unknown
// number it returns false and the layout stays as it was. mouseMoveEvent relies on this when it
// looks for the dragged toolbar without a bound.
bool BandaBarras::setBandas(const QList<Banda>& bandas) {
    QList<int> barras;
    for (const Banda& banda : bandas) {
        barras.append(banda.barra);
    }
    std::sort(barras.begin(), barras.end());
    if (barras != QList<int>{1, 2, 3}) {
        return false;
    }
    bandas_ = aplanar(enFilas(bandas));
    for (qsizetype i = 0; i < bandas_.size(); ++i) {
        bandas_[i].ancho = bandas[i].ancho;
    }
    recolocar();
    return true;
}

int BandaBarras::filas() const {
    return int(enFilas(bandas_).size());
}

int BandaBarras::alturaFila() const {
    int altura = twips(330);
    for (QToolBar* toolbar : barras_) {
        altura = std::max(altura, toolbar->sizeHint().height());
    }
    // The 2 extra pixels are the ones recolocar takes off again, one above and one below the
    // toolbar.
    return altura + 2;
}

QSize BandaBarras::sizeHint() const {
    return {twips(11385), filas() * alturaFila()};
}

// Gives one placement per band in the order of bandas_, so an index into one list is valid in the
// other. The last band of a row takes the rest of the width: with 700 pixels and widths 300, 200
// and 100, the bands start at 0, 300 and 500, and the last is 200 wide.
QList<BandaBarras::Colocacion> BandaBarras::colocar() const {
    QList<Colocacion> colocaciones;
    const int alto = alturaFila();
    const Filas filas = enFilas(bandas_);
    for (qsizetype f = 0; f < filas.size(); ++f) {
        int x = 0;
        for (qsizetype i = 0; i < filas[f].size(); ++i) {
            const bool ultima = i == filas[f].size() - 1;
            const int ancho =
                ultima ? std::max(width() - x, kAnchoMinimo) : std::max(filas[f][i].ancho, kAnchoMinimo);
            colocaciones.append({QRect(x, int(f) * alto, ancho, alto), int(f)});
            x += ancho;
        }
    }
    return colocaciones;
}

void BandaBarras::recolocar() {
    const QList<Colocacion> colocaciones = colocar();
    for (qsizetype i = 0; i < bandas_.size(); ++i) {
        const QRect banda = colocaciones[i].banda;
        // The toolbar starts to the right of the grip, which stays uncovered so that its mouse
        // events reach this widget.
        barra(bandas_[i].barra)->setGeometry(banda.adjusted(kAgarre, 1, -2, -1));
    }
    const int altura = filas() * alturaFila();
    if (altura != height()) {
        // On a visible widget this re-enters through resizeEvent. The inner call finds the height
        // already right, which ends the recursion, and it updates altura_, so the signal goes out
        // once.
        resize(width(), altura);
    }
    if (altura != altura_) {
        altura_ = altura;
        emit alturaCambiada(altura);
    }
    update();
}

void BandaBarras::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    recolocar();
}

void BandaBarras::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colores = palette();
    painter.fillRect(rect(), colores.color(QPalette::Window));
    for (const Colocacion& colocacion : colocar()) {
        const QRect banda = colocacion.banda;
        painter.setPen(colores.color(QPalette::Light));
        painter.drawLine(banda.topLeft(), banda.topRight());
        painter.drawLine(banda.topLeft(), banda.bottomLeft());
        painter.setPen(colores.color(QPalette::Mid));
        painter.drawLine(banda.bottomLeft(), banda.bottomRight());
        for (int y = banda.top() + 5; y < banda.bottom() - 4; y += 3) {
            painter.fillRect(banda.left() + 3, y, 2, 2, colores.color(QPalette::Mid));
            painter.fillRect(banda.left() + 4, y + 1, 1, 1, colores.color(QPalette::Light));
        }
    }
}

// Returns an index into bandas_, not a toolbar number, or -1 when the point is on no grip.
int BandaBarras::posicionEnAgarre(const QPoint& point) const {
    const QList<Colocacion> colocaciones = colocar();
    for (qsizetype i = 0; i < colocaciones.size(); ++i) {
        const QRect banda = colocaciones[i].banda;
        if (banda.contains(point) && point.x() < banda.left() + kAgarre) {
            return int(i);
        }
    }
    return -1;
}

void BandaBarras::mousePressEvent(QMouseEvent* event) {
    const int posicion = posicionEnAgarre(event->position().toPoint());
    if (event->button() != Qt::LeftButton || posicion < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The toolbar's number is kept, not its position, because the position changes while the drag
    // reorders the bands.
    arrastrada_ = bandas_[posicion].barra;
    desplazamiento_ = event->position().toPoint().x() - colocar()[posicion].banda.left();
}

void BandaBarras::mouseMoveEvent(QMouseEvent* event) {
    const QPoint punto = event->position().toPoint();
    if (arrastrada_ < 0) {
        setCursor(posicionEnAgarre(punto) >= 0 ? Qt::SizeAllCursor : Qt::ArrowCursor);
        return;
    }
    int posicion = 0;
    while (bandas_[posicion].barra != arrastrada_) {
        ++posicion;
    }
    const int fila = colocar()[posicion].fila;
    // Division rounds towards zero, so a point slightly above the widget would count as row 0
    // without the separate test.
    const int filaApuntada = punto.y() < 0 ? -1 : punto.y() / alturaFila();
    if (filaApuntada != fila) {
        // Moves one row per mouse event, however far away the pointer is; further events carry the
        // band on.
        moverVertical(posicion, filaApuntada < fila ? -1 : 1);
    } else {
        moverHorizontal(posicion, punto.x() - desplazamiento_);
    }
}

void BandaBarras::mouseReleaseEvent(QMouseEvent* event) {
    arrastrada_ = -1;
    QWidget::mouseReleaseEvent(event);
}

// Dragging a band sets the width of its left neighbour: with the neighbour at 0 and izquierda at
// 200, the neighbour becomes 200 wide. Less than 15 pixels from the neighbour's start the two swap
// instead. Passing the start of the next band swaps with that one.
void BandaBarras::moverHorizontal(int posicion, int izquierda) {
    Filas filas = enFilas(bandas_);
    const QList<Colocacion> colocaciones = colocar();
    const int fila = colocaciones[posicion].fila;
    int indice = posicion;
    for (int f = 0; f < fila; ++f) {
        // Turns the position in bandas_ into an index within the row: with rows of 2 and 1 bands,
        // position 2 becomes index 0 of row 1.
        indice -= int(filas[f].size());
    }
    QList<Banda>& bandasFila = filas[fila];
    if (indice > 0) {
        const int inicioAnterior = colocaciones[posicion - 1].banda.left();
        if (izquierda < inicioAnterior + kAnchoMinimo / 2) {
            bandasFila.swapItemsAt(indice, indice - 1);
        } else {
            bandasFila[indice - 1].ancho = izquierda - inicioAnterior;
        }
    }
    if (indice + 1 < bandasFila.size() && izquierda > colocaciones[posicion + 1].banda.left()) {
        bandasFila.swapItemsAt(indice, indice + 1);
    }
    bandas_ = aplanar(filas);
    recolocar();
}

// Upwards, the band joins the end of the row above. Downwards, a band alone in its row joins the
// start of the next row, and one with neighbours gets a new row of its own.
void BandaBarras::moverVertical(int posicion, int sentido) {
    Filas filas = enFilas(bandas_);
    const int fila = colocar()[posicion].fila;
    int indice = posicion;
    for (int f = 0; f < fila; ++f) {
        indice -= int(filas[f].size());
    }
    // Read before takeAt, which changes the size of the row.
    const bool sola = filas[fila].size() == 1;
    if ((sentido < 0 && fila == 0) || (sentido > 0 && sola && fila == filas.size() - 1)) {
        return;
    }
    const Banda banda = filas[fila].takeAt(indice);
    if (sentido < 0) {
        filas[fila - 1].append(banda);
    } else if (sola) {
        filas[fila + 1].prepend(banda);
    } else {
        filas.insert(fila + 1, QList<Banda>{banda});
    }
    // A band that was alone leaves an empty row behind. If that were row 0, aplanar would mark the
    // first band as starting a new row.
    filas.removeAll(QList<Banda>{});
    bandas_ = aplanar(filas);
    recolocar();
}

bool BandaBarras::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 3; ++i) {
            if (watched == barras_[i]) {
                emit dobleClic(i + 1);
                return true;
            }
        }
    }
    // A toolbar whose contents changed may need another row height. The event is passed on, so the
    // toolbar still does its own layout.
    if (event->type() == QEvent::LayoutRequest) {
        recolocar();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dovra
