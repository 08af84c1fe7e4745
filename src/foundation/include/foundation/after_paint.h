#pragma once

#include <functional>

namespace dovra {

// Runs `step` once, from the event loop, right after the first paint of any window on screen, so that work
// the user does not see waits until he sees the window. With no window on screen (none shown, or every
// one minimised) the step runs at once, before this returns; a window that has not painted within
// `kLongestPaintWaitMs` (one the desktop keeps out of sight) holds the step back no longer.
void afterFirstPaint(std::function<void()> step);

inline constexpr int kLongestPaintWaitMs = 1000;

} // namespace dovra
