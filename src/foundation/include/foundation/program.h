#pragma once

#include <QString>

// Where the program lives: it names its settings file, database, sounds and help after itself and keeps
// them beside its executable.
namespace dovra::program {

// The executable's base name (its file name without folder and extension), such as "Dovra".
QString name();
// The executable's folder, without a trailing separator.
QString folder();
// A path inside the program's folder.
QString file(const QString& relativePath);

// Makes the program's routines use another folder and name while it lives, so that tests work on files
// of their own instead of those beside the test executable.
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
