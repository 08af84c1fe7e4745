#pragma once

#include <zip/status.h>

#include <QString>

// The backup archives of the database file: zip archives holding one file under its bare name, protected by
// the zip format's traditional password encryption when a password is set.
namespace dovra::Zip {

// The password of the next archive operation; empty for none. The backup window sets it to the password
// typed for the backup; the extraction replaces it with what the user types in the password dialog.
inline QString strContrasenaZip;

// Writes archive holding file as its only entry, encrypted with strContrasenaZip when it is not empty.
// status 0 on success.
zip::Status ComprimirFichero(const QString& file, const QString& archive);

// Extracts every file of archive into folder. An encrypted entry asks for its password in the dialog
// IntroducirContra; status 82 when a wrong password or none was given.
zip::Status DescomprimirFichero(const QString& archive, const QString& folder);

} // namespace dovra::Zip
