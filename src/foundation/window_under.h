#pragma once

class QWidget;

namespace dovra {

// The window that window stands over while the user sees it: the one it was made to stand over
// (standOver, or its opener as it appeared), else its parent's window; null when none is on the screen.
QWidget* windowUnder(const QWidget& window);

} // namespace dovra
