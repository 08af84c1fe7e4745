#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace dovra {

// The program's loaded windows: every top-level window of any kind (dialogs, tool windows such as the
// alerts, frameless and stays-on-top windows, menus), shown or hidden, owned by another window or not,
// from its creation until it is deleted. Those shown come in the order they were first shown (once
// seguirVentanasAbiertas() watches), the others after them.
QList<QPointer<QWidget>> ventanasCargadas();

// Starts noting the order in which windows are first shown; once is enough.
void seguirVentanasAbiertas();

} // namespace dovra
