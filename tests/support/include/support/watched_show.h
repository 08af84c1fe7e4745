#pragma once

#include <QtGlobal>

class QWidget;

namespace dovra {
class ScriptedResponder;
} // namespace dovra

namespace dovra::test {

// What went on while a window's show was being handled: the modal windows the responder was asked to show
// and the waits for another workstation's lock that ran out. A show holds neither: what may wait for the file
// or ask the user runs once the show has been handled.
struct DuringShow {
    qsizetype windowsShown = 0;
    int waitsRunOut = 0;
};

// Shows window and tells what went on inside its show.
DuringShow showWatched(QWidget& window, const ScriptedResponder& responder);

} // namespace dovra::test
