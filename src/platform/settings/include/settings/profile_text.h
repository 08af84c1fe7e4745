#pragma once

#include <QByteArray>
#include <QString>

// The classic profile format on the bytes of a settings file, without touching the disk.
namespace dovra::settings::profile {

// The longest value a reader receives; longer values arrive cut to this length.
constexpr int kMaxValueLength = 254;

// The value of key in the first section of that name, both compared without regard to case. Blanks
// around the value and one pair of enclosing quotes are dropped, the value ends at a NUL character and
// is cut to kMaxValueLength. An empty text when the section or key is missing or the value is empty.
QString read(const QByteArray& content, const QString& section, const QString& key);

// Whether section, key and value can be written as one line each without changing other keys: no line
// breaks or NUL characters anywhere, a non-empty section without "]", a non-empty key without "=" that
// does not open a section.
bool writable(const QString& section, const QString& key, const QString& value);

// content with key set to value: the key's line replaced, or a new line at the end of the section, or a
// new section at the end of the file. Every other line stays as it was, byte for byte. Requires
// writable(section, key, value).
QByteArray write(const QByteArray& content, const QString& section, const QString& key, const QString& value);

} // namespace dovra::settings::profile
