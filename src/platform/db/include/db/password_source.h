#pragma once

#include <QString>
#include <functional>

namespace dovra::db {

// Where a connection finds the password of its file each time it opens one: the program's one holder of
// the database password, asked again at each opening, or a password given for one opening alone. What a
// connection or the pool keeps to open more connections later is the holder, never a given password, so
// that no connection holds a copy of the password for as long as it lives.
class PasswordSource {
public:
    using Holder = std::function<QString()>;

    PasswordSource() = default;
    // Implicit, so that a password or a holder can be assigned as it is.
    // A password given for this opening.
    PasswordSource(QString given) : given_(std::move(given)) {}
    // The holder, asked at each opening.
    PasswordSource(Holder holder) : holder_(std::move(holder)) {}
    PasswordSource(QString (*holder)()) : holder_(holder) {}
    // A password built into the program (the templates'), which lives as long as the program: it hides
    // nothing the program does not hold anyway, and serves as its own holder.
    PasswordSource(const char* builtIn) : holder_([builtIn] { return QString::fromLatin1(builtIn); }) {}

    QString ask() const { return holder_ ? holder_() : given_; }
    bool isHolder() const { return bool(holder_); }
    // What may be kept for later openings: the holder, or nothing for a given password.
    PasswordSource kept() const { return holder_ ? PasswordSource(holder_) : PasswordSource(); }

private:
    Holder holder_;
    QString given_;
};

} // namespace dovra::db
