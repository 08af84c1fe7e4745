/*
 * Remembers the order in which windows first appear and offers the loaded ones in that order. An
 * application-wide event filter adds each window to one shared list when it is shown, so it has to
 * be installed before the windows whose order matters.
 */
#include <shell/ventanas.h>

#include <foundation/window_list.h>

#include <QApplication>
#include <QEvent>

namespace dovra {
namespace {

// The windows in the order they were first shown.
WindowList& abiertas() {
    static WindowList ventanas;
    return ventanas;
}

class FirstShowRecorder final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                abiertas().add(widget);
            }
        }
        return false;
    }
};

} // namespace

void seguirVentanasAbiertas() {
    static const bool siguiendo = [] {
        qApp->installEventFilter(new FirstShowRecorder(qApp));
        return true;
    }();
    static_cast<void>(siguiendo);
}

QList<QPointer<QWidget>> ventanasCargadas() {
    const QWidgetList cargadas = QApplication::topLevelWidgets();
    QList<QPointer<QWidget>> ventanas;
    // A destroyed window leaves a null pointer here, which Qt's list does not contain, so it drops
    // out. With A and B recorded and Qt listing C, B, A, the result is A, B, C.
    for (const QPointer<QWidget>& ventana : abiertas().windows()) {
        if (cargadas.contains(ventana.data())) {
            ventanas.append(ventana);
        }
    }
    for (QWidget* widget : cargadas) {
        if (!ventanas.contains(widget)) {
            ventanas.append(widget);
        }
    }
    return ventanas;
}

} // namespace dovra
