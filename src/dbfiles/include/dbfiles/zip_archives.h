#pragma once

#include <zip/status.h>

#include <QString>

// The backup archives of the database file: zip archives holding one file under its bare name, protected by
// the zip format's traditional password encryption when a password is set.
namespace dovra::Zip {

// Writes archive holding file as its only entry, encrypted with password when it is not empty.
// status 0 on success.
zip::Status ComprimirFichero(const QString& file, const QString& archive, const QString& password);

// Extracts every file of archive into folder. An encrypted entry asks for its password in the dialog
// IntroducirContra; status 82 when a wrong password or none was given.
zip::Status DescomprimirFichero(const QString& archive, const QString& folder);
// As DescomprimirFichero, for the archive's one file, written into folder under name through a temporary name
// that begins with temporaryPrefix.
zip::Status DescomprimirUnico(const QString& archive, const QString& folder, const QString& name,
                              const QString& temporaryPrefix);

} // namespace dovra::Zip
