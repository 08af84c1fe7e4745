#pragma once

// The screen's mouse pointer: long operations show the hourglass, and windows that appear put the
// ordinary arrow back, whatever was set before them.
namespace dovra {

void setBusyPointer();
void setDefaultPointer();

} // namespace dovra
