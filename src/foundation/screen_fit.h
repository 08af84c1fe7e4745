#pragma once

namespace dovra {

// Set (true) on a window that grows to show its whole text, the message windows: when it is larger than
// its screen's free area it is only moved into it, never shrunk over its text.
inline constexpr char kGrowsToItsText[] = "dovraGrowsToItsText";

} // namespace dovra
