/*
 * Stops the three timers of the main window for as long as the object lives. The constructor notes
 * which were running, and the destructor puts each back as it was.
 */
#include <reports/pausa_temporizadores.h>

#include <foundation/funcionalidades.h>

namespace dovra::reports {

PausaTemporizadores::PausaTemporizadores() {
    const MainWindowTimers& principal = mainWindowTimers();
    const std::array<QTimer*, 3> temporizadores{principal.Timer1, principal.Timer2, principal.Timer3};
    for (std::size_t i = 0; i < temporizadores.size(); ++i) {
        estados_[i].temporizador = temporizadores[i];
        estados_[i].activo = temporizadores[i] && temporizadores[i]->isActive();
    }
    for (const Estado& estado : estados_) {
        if (estado.temporizador) {
            estado.temporizador->stop();
        }
    }
}

PausaTemporizadores::~PausaTemporizadores() {
    for (const Estado& estado : estados_) {
        if (!estado.temporizador) {
            continue;
        }
        if (estado.activo) {
            // Starts a full interval anew; the time already run before the pause is not kept.
            estado.temporizador->start();
        } else {
            // Also stops a timer that something started during the pause.
            estado.temporizador->stop();
        }
    }
}

} // namespace dovra::reports
