#include <settings/ini_file.h>

#include <settings/profile_text.h>

#include <db/secrets.h>

#include <QFile>
#include <QSaveFile>
#include <sys/stat.h>

namespace dovra::settings {

namespace {

// The file holds the database's password and the remembered login: only its owner reads it.
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;

// The file's text, read straight into the one buffer returned: the file holds the database's password and
// the remembered login, so its text is read without a buffer of the device's own (which would keep a copy
// that nobody wipes), and every holder of it wipes it once read.
bool readAll(QFile& file, QByteArray& content) {
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return false;
    }
    content = file.readAll();
    file.close();
    return true;
}

} // namespace

QString IniFile::value(const QString& section, const QString& key) const {
    QFile file(path_);
    QByteArray content;
    if (!readAll(file, content)) {
        return {};
    }
    const QString value = profile::read(content, section, key);
    db::wipe(content);
    return value;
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
    // A file that exists but cannot be read must not be replaced by one holding only the new keys.
    if (existing.exists() && !readAll(existing, content)) {
        return false;
    }
    for (const Setting& setting : values) {
        QByteArray next = profile::write(content, setting.section, setting.key, setting.value);
        db::wipe(content);
        content = std::move(next);
    }
    // The new content goes into a new file renamed over the old one, which gets the old file's mode or the
    // default one: the new file is made private before anything is written into it. Written without the
    // device's buffer, as it is read.
    QSaveFile file(path_);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (written && ::fchmod(file.handle(), kPrivateMode) != 0) {
        file.cancelWriting();
        written = false;
    }
    if (written) {
        file.write(content);
        written = file.commit();
    }
    db::wipe(content);
    return written;
}

bool IniFile::keepPrivate() const {
    return ::chmod(QFile::encodeName(path_).constData(), kPrivateMode) == 0;
}

} // namespace dovra::settings
