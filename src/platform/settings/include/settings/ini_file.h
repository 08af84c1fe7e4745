#pragma once

#include <QList>
#include <QString>

namespace dovra::settings {

// One value of a settings file, named by its section and key.
struct Setting {
    QString section;
    QString key;
    QString value;
};

// A settings file in the classic Windows profile format: "[section]" lines, then "key=value" lines.
// Sections and keys are found without regard to case, a value is read cut to 254 characters, and an
// empty value reads like a missing key. The file is read afresh at every call, so a change made by
// another program is seen at the next read. Unreadable or garbled files read as empty.
class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    // Empty when the file, the section or the key is missing, or when the value is empty.
    QString value(const QString& section, const QString& key) const;

    // Creates the file, the section and the key as needed and keeps every other line of the file. The
    // file is replaced in one step, so a failed write leaves the old file whole. False when the file
    // cannot be written or the texts cannot stand on one line (see profile::writable).
    bool setValue(const QString& section, const QString& key, const QString& value) const;

    // Sets every value, in order, as setValue would, and replaces the file in one step: the file holds
    // either all of them or none. False, with the file untouched, when any text cannot stand on one line.
    bool setValues(const QList<Setting>& values) const;

    // Every write leaves the file readable and writable by its owner only, whatever mode it had: it holds
    // the database's password and the remembered login. This makes a file that came from elsewhere so.
    // False when its mode cannot be changed.
    bool keepPrivate() const;

private:
    QString path_;
};

} // namespace dovra::settings
