#pragma once

namespace dovra {

// Replace the shared database file by a copy of the empty template Inicio.dat (IniciarBD) or of the sample
// database Prueba.dat (CargarPrueba) beside the program, after the user agreed: every window is unloaded as
// at a log-off, the new file takes the old one's place and the login window comes back. A window that
// refuses to close ends them silently; another workstation using the file makes them refuse before anyone
// is logged off (or, when it connects during the log-off, the login window comes back on the database as it
// was).
void IniciarBD();
void CargarPrueba();

} // namespace dovra
