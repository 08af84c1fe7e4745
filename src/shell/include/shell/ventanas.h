#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace dovra {

// The program's loaded windows: every top-level window or dialog, shown or hidden, from its creation until
// it is deleted. Menus, tooltips and windows owned by another window are not counted.
QList<QPointer<QWidget>> ventanasCargadas();

} // namespace dovra
