#pragma once

#include <db/connection.h>
#include <settings/ini_file.h>

#include <QString>

// The workstation's settings and the debug flag.
namespace dovra::Parametros {

// How this workstation reaches the database file, which decides its journal: settings key [CONEXION] RED.
// The setting can only make a workstation safer: it never puts a file in WAL that the file system or the
// file's mark keeps in the rollback journal.
enum class DatabaseLocation {
    Detect,       // "0", empty, missing or anything else: found out from the file system that holds the file
    NetworkShare, // "1": the rollback journal, as over a network file system
};

// Filled by CargarParametrosIni from the settings file.
inline QString strRutaBD;               // [CONEXION] CAD; <program>.dat among the user's files until set
inline bool booRutaConfigurada = false; // [CONEXION] CAD was present and not empty
inline QString strContrasenaBD;         // [CONEXION] CLA, else the built-in password; never shown
inline qint16 intEspera = 0;            // [ACCESO] Espera: seconds a remembered login waits
inline DatabaseLocation databaseLocation = DatabaseLocation::Detect;

// Set when the executable's base name ends in "BUG": errors then reach the developer untrapped.
inline bool booDepuracion = false;

// Reads the settings file into the variables above and the sound switches; sets the debug flag.
void CargarParametrosIni();
void EstablecerModoDepuracion();
bool isDebugName(const QString& baseName);

// strContrasenaBD, the database password's one holder: connections ask it each time they open (as
// db::PasswordSource), none keeps a copy.
QString databasePassword();

// The journal mode the settings ask for; the database layer decides the rest from the file and where it lies.
db::JournalMode journalMode();

// The settings file: the executable's folder, its base name and ".ini".
QString settingsFilePath();
// A value of the settings file, read the classic way (254 characters at most, empty when missing).
QString readSetting(const QString& section, const QString& key);
// Writes one value and keeps the rest of the file; false when the file cannot be written.
bool writeSetting(const QString& section, const QString& key, const QString& value);
// Writes several values in one replacement of the file: all of them or, on failure, none.
bool writeSettings(const QList<settings::Setting>& values);

// Puts every variable of this module back to its start value.
void reset();

} // namespace dovra::Parametros
