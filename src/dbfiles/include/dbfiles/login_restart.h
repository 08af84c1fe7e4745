#pragma once

#include <functional>

namespace dovra {

class StagedDatabase;
struct Replacement;

// What the login window shown again does with a login remembered on this computer.
enum class RememberedLogin {
    Keep,   // it enters by itself, as at start-up (after the connection assistant)
    Forget, // the remember box is unticked and the remembered login ends (after the database was replaced)
};

// Logs off as the main window does before the database is replaced or another one is chosen: every window
// is unloaded (loginHandOver().unloadForLogOff), and when one refuses to close nothing more happens and the
// result is false. Otherwise runs meanwhile, while no window and no connection of this program is left, and
// shows the login window again (startupSteps().showLogin), keeping or forgetting a remembered login.
bool volverALogin(const std::function<void()>& meanwhile, RememberedLogin remembered);

// Logs off, puts the staged database in place of its target and shows the login window again (on the
// database as it was when the replacement was refused) with its remember box unticked; report then tells the
// outcome over it, and the focus ends in the login's user box. A replaced file that could not be put back
// is reported before the login window is shown, since that window then meets the failed file. Nothing
// happens when a window refuses to close.
void sustituirBaseDatos(StagedDatabase& staged, const std::function<void(const Replacement&)>& report);

} // namespace dovra
