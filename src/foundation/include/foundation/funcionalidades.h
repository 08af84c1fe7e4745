#pragma once

#include <QString>
#include <functional>

class QTimer;

namespace dovra {

struct Session;

// How a functionality code is carried out. The subsystem that owns a code registers what it opens or
// runs; the main window's dispatcher looks the code up and runs it. A subsystem never reaches the main
// window itself: what it needs of it is declared here.
using FunctionalityAction = std::function<void(Session& session)>;

void registrarFuncionalidad(const QString& code, FunctionalityAction action);
// The registered action, or nullptr when no subsystem has registered the code.
const FunctionalityAction* funcionalidadRegistrada(const QString& code);

// The main window's Timer1, Timer2 and Timer3 (logo animation and new-message poll), which the export
// and import progress windows switch off while they are open. Empty until the main window registers them.
struct MainWindowTimers {
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
};
MainWindowTimers& mainWindowTimers();

// The alert polls that the main window's timers run at each tick while they are on: Timer3 the new
// messages, Timer4 the agenda's annotations, Timer5 the planned pick-ups. The subsystem that owns a poll
// registers it; a timer without a registered poll ticks for nothing.
enum class Sondeo { Mensajes, Anotaciones, Recogidas };
using PollHandler = std::function<void(Session& session)>;
void registrarSondeo(Sondeo sondeo, PollHandler handler);
// The registered poll, or nullptr.
const PollHandler* sondeoRegistrado(Sondeo sondeo);

// The module whose menus the main window shows, 0 or 1 (intModuloActual); the list windows read it when
// they export, to choose the menu group whose template-export switch applies.
int& moduloActual();

} // namespace dovra
