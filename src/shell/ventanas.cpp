#include <shell/ventanas.h>

#include <QApplication>

namespace dovra {

QList<QPointer<QWidget>> ventanasCargadas() {
    QList<QPointer<QWidget>> ventanas;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (!widget->parentWidget() && (type == Qt::Window || type == Qt::Dialog)) {
            ventanas.append(widget);
        }
    }
    return ventanas;
}

} // namespace dovra
