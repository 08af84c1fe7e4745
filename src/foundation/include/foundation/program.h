#pragma once

#include <QString>

// Where the program lives. It names its settings file, database, sounds and help after itself. Run from a
// folder of its own that it may write in (the build's bin folder, a copied folder), it keeps everything
// beside its executable. Installed (its read-only data under share/ beside the executable's bin folder, or
// an executable's folder it cannot write in), each user's settings file lives in the user's configuration
// folder and the database is proposed in the user's data folder.
namespace dovra::program {

// The executable's base name (its file name without folder and extension), such as "Dovra".
QString name();
// The executable's folder, without a trailing separator.
QString folder();
// A path inside the executable's folder.
QString file(const QString& relativePath);

// Whether the program keeps its settings and proposes its database in the user's own folders.
bool installed();
// A path among the program's read-only data: the template databases, Ayuda/ and Sonidos/.
QString dataFile(const QString& relativePath);
// A path in the folder of the user's settings file; the folder is made when missing.
QString settingsFile(const QString& relativePath);
// A path in the folder where the user's database is proposed and the program's own backups are kept; the
// folder is made when missing.
QString userFile(const QString& relativePath);
// The user's folder for the program's sockets and locks, which last as long as the user's session.
QString runtimeFolder();

// Makes the program's routines use another folder and name while it lives, so that tests work on files
// of their own instead of those beside the test executable. Everything is then kept in that folder.
class ScopedLocation {
public:
    ScopedLocation(const QString& folder, const QString& name);
    ~ScopedLocation();
    ScopedLocation(const ScopedLocation&) = delete;
    ScopedLocation& operator=(const ScopedLocation&) = delete;

private:
    QString previousFolder_;
    QString previousName_;
};

} // namespace dovra::program
