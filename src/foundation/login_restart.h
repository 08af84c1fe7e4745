#pragma once

#include <functional>
#include <memory>

namespace dovra {

class Login;
class StagedDatabase;
struct Replacement;

// Unloads the main window, which closes every other window and then the login window, as a log-off does.
// Once the unloaded windows are gone, back in the event loop, runs then: the program is left with no window,
// the session's connections closed. When a window refused to close, the user goes on working and then is
// not run.
void descargarVentanas(std::function<void()> then);

// Loads the resources window and the login window again and shows the login with its remember box unticked,
// so that a remembered login does not enter by itself.
Login& mostrarLogin();

// Logs off as descargarVentanas does, puts the staged database in place of its target, shows the login
// window again (on the database as it was when the replacement was refused) and lets report tell the outcome
// over it. The focus ends in the login's user box.
void sustituirBaseDatos(std::shared_ptr<StagedDatabase> staged,
                        std::function<void(const Replacement&)> report);

} // namespace dovra
