#pragma once

#include <QString>

namespace dovra {

struct Session;

// Converts the database open on the session's main connection from the format of the compatibility letter
// read from it: only a database of letter "F" (exactly) can be converted, by writing the program's version,
// letter and name into its parameter row in one transaction. True once that is committed; every refusal or
// failure is told to the user and leaves the database as it was.
bool ActualizarBD(Session& session, const QString& strLetra);

// What the login window runs for a database of another letter, once the user agreed: a backup beside the
// program (the program's name, today's date, ".zip", without password) and then the conversion. A file that
// is no database of this program (checkProgramDatabase) is refused first, and a failed backup stops it before
// anything is converted.
bool ConvertirBaseDatos(Session& session, const QString& letter);

} // namespace dovra
