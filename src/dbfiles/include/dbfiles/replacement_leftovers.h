#pragma once

#include <db/presence.h>

#include <QString>
#include <optional>

namespace dovra {

// The name of the folders in which replacements of database stage their files: the database's file name
// followed by this and a unique ending, in the database's folder.
QString stagingFolderPrefix(const QString& database);
// The name a staging folder takes once its removal begins, with the same unique ending.
QString retiringFolderPrefix(const QString& database);
// The name a staging folder is made under, until its presence file is in it and held: only then is it
// renamed to a staging folder's name, so that a staging folder without its presence file is never this
// program's.
QString makingFolderPrefix(const QString& database);

// Renames a folder, never over an existing one. Answers 0, or the system's error number of the rename that
// failed (EEXIST where the name is taken).
int renameFolder(const QString& from, const QString& to);

// Removes the staging folder of database whose lock use holds (the presence file of its staged file), with
// the replacement's files in it, and lets the lock go before the presence file. Nothing is removed when the
// folder holds anything a replacement does not make, or the database a replacement did not put back. A file
// of the replacement's names that is only a second name (the same file as the database beside the folder, or
// a kept name that is the same file as the new one in it) is no replaced database: that name goes first.
void removeStagingFolder(const QString& folder, const QString& database,
                         std::optional<presence::ExclusiveUse>& use);

// Removes what replacements of database cut short left beside it (a program killed during a restore or a
// re-initialisation): their staging folders, each of which may hold a whole database, the new one or the
// replaced one, and the folders of the forms they are made and removed under. Only once the database at the
// path has opened as this program's, since a leftover may otherwise hold its only good copy. A folder that a
// replacement still uses (another process, another workstation, this process) stays, and so does one that a
// failed replacement kept on purpose, and one that holds a replaced database (anterior-<name>), marked or
// not: its replacement failed, or was cut short before the new database proved sound. A replacement cut
// short in its swap may have left only second names of the database or of the new file there, which go.
void removeReplacementLeftovers(const QString& database);

} // namespace dovra
