#include <shell/ventanas.h>

#include <QApplication>

namespace dovra {

QList<QPointer<QWidget>> ventanasCargadas() {
    QList<QPointer<QWidget>> ventanas;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        ventanas.append(widget);
    }
    return ventanas;
}

} // namespace dovra
