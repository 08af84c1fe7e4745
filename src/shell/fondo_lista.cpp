#include <shell/dibujo_bandas.h>
#include <shell/fondo_lista.h>
#include <shell/imagenes.h>

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace dovra {

FondoLista::FondoLista(QAbstractScrollArea& lista) : QObject(&lista) {
    setObjectName(QStringLiteral("FondoLista"));
}

void FondoLista::aplicar(QAbstractScrollArea& lista) {
    // The white comes from the style sheet, which also leaves the list's page unfilled so that the picture
    // painted beneath it shows through.
    lista.setStyleSheet(QStringLiteral("QListWidget { background-color: white; }"));
    lista.installEventFilter(new FondoLista(lista));
}

bool FondoLista::eventFilter(QObject* watched, QEvent* event) {
    // The list's own paint comes after its white and before its page and items.
    if (event->type() != QEvent::Paint) {
        return false;
    }
    auto* lista = static_cast<QWidget*>(watched);
    const QIcon fondo = Imagenes::fondoLista();
    const QList<QSize> sizes = fondo.availableSizes();
    if (sizes.isEmpty()) {
        return false;
    }
    // The picture's own size; on a scaled screen its larger file fills it.
    const QSize size =
        *std::min_element(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    const QRect corner =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignTop | Qt::AlignRight, size, lista->rect());
    QPainter painter(lista);
    drawInBands(painter, corner, fondo.pixmap(size, lista->devicePixelRatioF()));
    return false;
}

} // namespace dovra
