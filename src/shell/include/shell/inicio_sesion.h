#pragma once

#include <QString>

// Starting the program with the user's desktop session: an autostart entry of the freedesktop.org
// desktop session, a file named after the executable in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart, ~/.config/autostart by default), whose presence is the setting.
namespace dovra {

// The entry's path.
QString RutaInicioSesion();
// Whether the entry is there.
bool InicioWindowsRegistrado();
// Writes or replaces the entry so that it starts the executable at its present path. Reports nothing:
// an entry that cannot be written leaves the setting as it was.
void RegistrarInicioWindows();
// Removes the entry; a missing one is no error.
void QuitarInicioWindows();

} // namespace dovra
