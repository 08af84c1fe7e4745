/*
 * Sets the wait cursor, which Qt stacks at each call, and empties that whole stack again.
 */
#include <foundation/pointer.h>

#include <QApplication>
#include <QCursor>

namespace dovra {

void setBusyPointer() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void setDefaultPointer() {
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace dovra
