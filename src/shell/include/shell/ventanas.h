#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace dovra {

// The program's loaded windows: every top-level window of any kind (dialogs, tool windows such as the
// alerts, frameless and stays-on-top windows, menus), shown or hidden, owned by another window or not,
// from its creation until it is deleted.
QList<QPointer<QWidget>> ventanasCargadas();

} // namespace dovra
