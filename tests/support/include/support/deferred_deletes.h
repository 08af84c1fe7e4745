#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace dovra::test {

// Deletes at once the objects whose deleteLater() is pending, as the event loop would on its next turn:
// a window closed with WA_DeleteOnClose is gone when it returns.
inline void flushDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace dovra::test
