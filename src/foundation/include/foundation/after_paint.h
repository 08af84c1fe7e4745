#pragma once

#include <functional>

namespace dovra {

// What a step held back until the first paint ran after: no window on screen, the first paint, or the
// longest wait for one (waitedMs, as long as the program was prepared to wait; 0 otherwise).
struct FirstPaintWait {
    enum class Ended { NothingOnScreen, Painted, NoPaintInTime };
    Ended ended = Ended::NothingOnScreen;
    int waitedMs = 0;
};

// Runs `step` once, from the event loop, right after the first paint of any window on screen, so that work
// the user does not see waits until he sees the window. With no window on screen (none shown, or every
// one minimised) the step runs at once, before this returns; a window that has not painted within
// `kLongestPaintWaitMs` (one the desktop keeps out of sight) holds the step back no longer.
void afterFirstPaint(std::function<void()> step);
// The same, the step told what it ran after.
void afterFirstPaint(std::function<void(const FirstPaintWait&)> step);

inline constexpr int kLongestPaintWaitMs = 1000;

} // namespace dovra
