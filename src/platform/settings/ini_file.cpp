#include <settings/ini_file.h>

#include <settings/profile_text.h>

#include <QFile>
#include <QSaveFile>
#include <sys/stat.h>

namespace dovra::settings {

namespace {

// The file holds the database's password and the remembered login: only its owner reads it.
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

} // namespace

QString IniFile::value(const QString& section, const QString& key) const {
    return profile::read(readAll(path_), section, key);
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) const {
    return setValues({{section, key, value}});
}

bool IniFile::setValues(const QList<Setting>& values) const {
    for (const Setting& setting : values) {
        if (!profile::writable(setting.section, setting.key, setting.value)) {
            return false;
        }
    }
    QFile existing(path_);
    QByteArray content;
    if (existing.exists()) {
        // A file that exists but cannot be read must not be replaced by one holding only the new keys.
        if (!existing.open(QIODevice::ReadOnly)) {
            return false;
        }
        content = existing.readAll();
        existing.close();
    }
    for (const Setting& setting : values) {
        content = profile::write(content, setting.section, setting.key, setting.value);
    }
    // The new content goes into a new file renamed over the old one, which gets the old file's mode or the
    // default one: the new file is made private before anything is written into it.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (::fchmod(file.handle(), kPrivateMode) != 0) {
        file.cancelWriting();
        return false;
    }
    file.write(content);
    return file.commit();
}

bool IniFile::keepPrivate() const {
    return ::chmod(QFile::encodeName(path_).constData(), kPrivateMode) == 0;
}

} // namespace dovra::settings
