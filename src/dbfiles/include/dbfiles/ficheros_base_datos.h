#pragma once

namespace dovra {

// Wires the database files into the program: the login window's conversion of an older database, its
// connection assistant and its notice for a file it cannot open; the takeover of an earlier installation in
// the resources window's load; the functionalities CON_ASI (connection assistant), CON_COP (backup and
// restore), CON_INI (re-initialise the database) and CON_PRU (load the sample data); and the presence of
// every database connection, which lets a replacement of the shared database see the other workstations.
void registrarFicherosBaseDatos();

} // namespace dovra
