#pragma once

#include <functional>

namespace dovra {

// The steps of the start-up that belong to windows built above foundation. The program's main wires
// them; a step left empty is skipped.
struct StartupSteps {
    // Run by the resources window's load, before the settings are read: may write the database path
    // of an earlier installation into the settings file.
    std::function<void()> takeOverEarlierInstallation;
    // Loads the main window without showing it; run after the settings, before the login's step.
    std::function<void()> loadMainWindow;
    // Shows the login window; its load closes the splash (Presentacion::descargar).
    std::function<void()> showLogin;
    // A second start of the program asked this one to show itself. When empty, the top-level window
    // whose caption is the program's name is shown in its normal state.
    std::function<void()> showRunningInstance;
};

StartupSteps& startupSteps();

// Starts the program. When another instance of it already runs for this user, asks that one to show its
// main window and returns false: this process should end. Otherwise shows the splash, loads the
// resources window and the settings, runs the main window's step and then the login's, and returns true.
bool Arrancar();

} // namespace dovra
