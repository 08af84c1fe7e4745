#pragma once

#include <db/password_source.h>
#include <zip/status.h>

#include <QString>

namespace dovra {

class StagedDatabase;

// Takes the database out of a backup archive into staged.file() and proves it a database of this program
// (checkProgramDatabase); nothing outside the staging folder is written. The archive must hold exactly
// one file, the database, whatever its name: anything else is not a backup of this program. An encrypted
// archive asks for its password in the dialog IntroducirContra. Status 0 when the database is ready, 82 when
// the password was wrong or none was given, any other value with its detail otherwise.
zip::Status stageBackup(const QString& archive, StagedDatabase& staged, const db::PasswordSource& password);

} // namespace dovra
