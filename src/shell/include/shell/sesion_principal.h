#pragma once

#include <functional>

namespace dovra {

class Principal;

// The places where the notification-area icon and the toolbar customisation plug into the main window.
// Each is skipped while empty.
struct ExtensionesPrincipal {
    // Loads the notification-area icon; run by the main window's first activation.
    std::function<void(Principal&)> cargarIconoTareas;
    // Removes it; run by the main window's unload.
    std::function<void()> descargarIconoTareas;
    // Whether the icon is in the notification area: the close box hides the main window only then.
    std::function<bool()> iconoTareasVisible;
    // Shows the customisation of toolbar Principal::intBarra modally; the toolbars are rebuilt afterwards.
    std::function<void(Principal&)> configurarBarras;
};

ExtensionesPrincipal& extensionesPrincipal();

// Wires the main window into the start-up and the login hand-over, and registers the functionality codes
// it carries out itself (leaving the program and logging off). terminarPrograma ends the program; it runs
// once the login window has gone and no new one was loaded.
void instalarPrincipal(std::function<void()> terminarPrograma);

// The desktop's session manager going away ends nothing: the program goes on without one.
void seguirGestorDeSesion();

// The desktop's end (its manager's quit) ends the session, or the start before any session, asking nothing;
// a log-out before any session asks the start's window that asks before it closes, where the manager lets
// the program ask. Once for the whole program.
void seguirFinDelEscritorio();

// Loads and shows the login window. olvidarRecordado unticks its remember box, so that a remembered
// login does not enter by itself.
void mostrarLogin(bool olvidarRecordado);

} // namespace dovra
