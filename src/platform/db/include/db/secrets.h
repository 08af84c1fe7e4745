#pragma once

#include <QByteArray>
#include <QString>

namespace dovra::db {

// Overwrites the bytes of a secret (a password's text, a key) and empties it. Bytes this copy shares with
// another are only let go: their last holder wipes them.
void wipe(QByteArray& secret);
void wipe(QString& secret);

// The UTF-8 text of a password, wiped when it goes.
class Utf8Secret {
public:
    explicit Utf8Secret(const QString& text) : bytes_(text.toUtf8()) {}
    ~Utf8Secret() { wipe(bytes_); }
    Utf8Secret(const Utf8Secret&) = delete;
    Utf8Secret& operator=(const Utf8Secret&) = delete;

    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

} // namespace dovra::db
