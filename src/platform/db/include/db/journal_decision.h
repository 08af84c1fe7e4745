#pragma once

#include <db/connection.h>

#include <QString>
#include <functional>
#include <optional>

struct sqlite3;

// Which journal a connection works with. The write-ahead log (WAL) is the faster, but its index lives in
// memory shared by the processes of one computer: two computers that both use it on one file each keep an
// index of their own, and commits get lost. The journal mode is a property of the file, not of a connection,
// so the file also records (in the application field of its header) that a workstation once reached it over
// a network file system; from then on every workstation, local ones included, keeps it in the rollback
// journal.
namespace dovra::db {

// The value of the header's application field that marks a file reached over the network ("DRED").
constexpr int kReachedOverNetwork = 0x44524544;

// Whether a file or folder lies on a file system that other computers may reach: anything but a file system
// of this computer's own disks or memory, and any whose type cannot be read. Tests replace the file system's
// answer (its statfs type, nothing when it cannot be read) to play a workstation that sees the file through
// a share; an empty function brings the file system's own answer back.
bool onNetworkFileSystem(const QString& path);
void setFileSystemProbe(std::function<std::optional<quint64>(const QString& path)> probe);

// Two answers of the file system for tests: a network share's (NFS) and a local disk's (ext4).
constexpr quint64 kNfsFileSystem = 0x6969;
constexpr quint64 kExtFileSystem = 0xEF53;

// Whether a connection works with the file as a workstation over the network: told so by its mode, or
// the file it opens (every symbolic link resolved) lies on a network file system.
bool worksOverNetwork(const QString& path, JournalMode mode);

// Refuses a file on a share whose computers do not see each other's locks (keepsLocksToItself, by the mount
// table's type for the file the engine opens), before anything is read or written there.
Status refuseShareWithoutLocks(const QString& path);

// The file's first read, once keyed. Over the network it is made in exclusive locking
// mode, in which the engine keeps a WAL file's index in its own memory and never maps the shared memory
// beside the file; a file that another connection holds in WAL is refused there, before anything is
// written. Elsewhere it reads nothing.
Status readFirst(sqlite3* db, const QString& path, bool overNetwork);

// Asks the file, once read, for the journal that mode calls for and reads back what it took. Fails only
// over the network: a file still in WAL (the refusal), or a workstation's mark that cannot be recorded.
// withoutWriting keeps to what needs no write (neither WAL nor the mark): for a file that holds nothing yet.
Status settleJournal(sqlite3* db, bool overNetwork, JournalMode mode, bool withoutWriting);

// Whether a status is a refusal whose text tells the user what to do: a file held in WAL, or one on a share
// without locks between its computers.
bool isNetworkRefusal(const Status& status);

// The mark on an open connection's file: whether it was ever reached over the network (read as any read is,
// the database error when it cannot be), and setting it (a replacement carries it over to the new file).
Result<bool> reachedOverNetwork(Connection& connection);
Status markReachedOverNetwork(Connection& connection);

} // namespace dovra::db
