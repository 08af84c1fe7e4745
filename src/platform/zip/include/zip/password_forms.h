#pragma once

#include <QByteArrayList>
#include <QString>

namespace dovra::zip {

// The byte forms a password may take inside an archive, the one to write first. Linux tools hold passwords
// as UTF-8, archives made on Windows as Windows-1252 bytes; the two differ only outside ASCII. A password
// with a NUL character has no form: the zip format cannot carry it.
QByteArrayList passwordForms(const QString& password);

} // namespace dovra::zip
