#pragma once

#include <QByteArray>
#include <cstddef>

struct sqlite3;

namespace dovra::db {

// The engine derives a file's key from the password and the salt at the head of the file each time a
// connection opens it: tens of thousands of hashing rounds, most of the time an open takes. A key is
// derived here the way the engine does it, handed to the engine as a raw key, and kept for the process's
// later connections to any file with that salt under that password.
namespace derived_keys {

// Wiped when it goes, unless the kept keys share its bytes.
struct RawKey {
    RawKey() = default;
    RawKey(RawKey&&) = default;
    RawKey& operator=(RawKey&&) = default;
    ~RawKey();

    QByteArray text;  // the engine's key text, x'...'; empty for none
    QByteArray entry; // where it is kept: a digest of password and salt, never the password itself
};

// The raw key for the file of db, opened and not keyed yet, under password: the one kept, or one derived
// now. None where the file has no salt yet (a new file) or the engine derives its keys in a way not known
// here; the password is then given to the engine as it is. The salt is read through the engine's own
// descriptor of the file: closing one of our own would drop the engine's locks on it.
RawKey keyFor(sqlite3* db, const QByteArray& password);

// The raw key opened its file: it is kept for the next connections.
void opened(const RawKey& key);

// The raw key did not open a file that the password itself opened: the engine derives otherwise, and no
// raw key is tried again in this process.
void disagreed();

// Wipes every key kept: the user logged off, or the program ends. Later connections derive theirs anew.
void forget();

// How many keys are kept now.
std::size_t keptCount();

} // namespace derived_keys
} // namespace dovra::db
