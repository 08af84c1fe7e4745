#pragma once

#include <QPointer>
#include <QTimer>
#include <array>

namespace dovra::reports {

// Switches the main window's Timer1, Timer2 and Timer3 (logo animation and new-message poll) off for as
// long as it lives, and then sets each back to what it was: a timer that was off stays off. Timers the
// main window has not registered are left alone.
class PausaTemporizadores {
public:
    PausaTemporizadores();
    ~PausaTemporizadores();
    PausaTemporizadores(const PausaTemporizadores&) = delete;
    PausaTemporizadores& operator=(const PausaTemporizadores&) = delete;

private:
    struct Estado {
        QPointer<QTimer> temporizador;
        bool activo = false;
    };
    std::array<Estado, 3> estados_;
};

} // namespace dovra::reports
