#pragma once

#include <QObject>

class QAbstractScrollArea;

namespace dovra {

// The main window's secondary list background: white, with its picture in the top right corner, where it
// stays while the list scrolls. The picture is drawn in bands (`drawInBands`), as a style sheet's picture
// would not be; it is the list's own child.
class FondoLista final : public QObject {
    Q_OBJECT
public:
    static void aplicar(QAbstractScrollArea& lista);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FondoLista(QAbstractScrollArea& lista);
};

} // namespace dovra
