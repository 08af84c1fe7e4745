#pragma once

#include <functional>

namespace dovra {

class StagedDatabase;
struct Replacement;

// Logs off as the main window does before the database is replaced or another one is chosen: every window
// is unloaded (loginHandOver().unloadForLogOff), and when one refuses to close nothing more happens and the
// result is false. Otherwise runs meanwhile, while no window and no connection of this program is left, and
// shows the login window again (startupSteps().showLogin) with its remember box unticked.
bool volverALogin(const std::function<void()>& meanwhile);

// Logs off, puts the staged database in place of its target and shows the login window again (on the
// database as it was when the replacement was refused); report then tells the outcome over it, and the focus
// ends in the login's user box. Nothing happens when a window refuses to close.
void sustituirBaseDatos(StagedDatabase& staged, const std::function<void(const Replacement&)>& report);

} // namespace dovra
