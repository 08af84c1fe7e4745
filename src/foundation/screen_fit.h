#pragma once

class QWidget;

namespace dovra {

// Set (true) on a window that grows to show its whole text, the message windows: when it is larger than
// its screen's free area it is only moved into it, never shrunk over its text.
inline constexpr char kGrowsToItsText[] = "dovraGrowsToItsText";

// A window never opens larger than the free area of its screen: sizes drawn in twips grow with a large
// font, and a layout saved on a larger screen would leave the lower part of the window out of reach. Its
// frame is then moved inside the area as well (the only change for a window that must not shrink). Where
// the desktop has not framed the window yet (X frames a window after it first shows), room is kept for a
// title bar and a border, and the window is fitted again once its frame is known.
void fitOnScreen(QWidget& window, bool shrink);

} // namespace dovra
