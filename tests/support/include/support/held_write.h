#pragma once

#include <db/status.h>
#include <support/workstations.h>

#include <QList>
#include <QString>
#include <ostream>

struct sqlite3;

namespace dovra::db {
class Connection;
} // namespace dovra::db

namespace dovra::test {

// The two kinds of write another workstation holds on the file, in the rollback journal. Exclusive keeps
// every reader and writer out (BEGIN EXCLUSIVE, nothing written). Ordinary is an ordinary save in the middle
// of its work (BEGIN IMMEDIATE and an update of a real row, which leaves its values as they were): readers
// pass, writers wait.
enum class WriteKind { Exclusive, Ordinary };
inline constexpr WriteKind kWriteKinds[] = {WriteKind::Exclusive, WriteKind::Ordinary};
const char* nameOf(WriteKind kind);
inline void PrintTo(WriteKind kind, std::ostream* out) {
    *out << nameOf(kind);
}

// Begins a write of that kind on connection and holds it, in the engine's transaction outside the
// connection's logical ones: the lock error when another's write keeps it out. releaseWrite ends it with
// nothing written.
db::Status holdWrite(db::Connection& connection, WriteKind kind);
void releaseWrite(db::Connection& connection);

// Another workstation in the middle of a long write on the database file at path: the worker program
// dovra_write_holder_worker (its path, worker) holds a write of that kind, in the rollback journal, until it
// is released. The file must not be held in the write-ahead log meanwhile (a connection that reached it over
// the network has marked it).
class HeldWrite {
public:
    HeldWrite(const QString& worker, const QString& path, WriteKind kind = WriteKind::Exclusive);
    ~HeldWrite();
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;

    // Whether the worker holds the write.
    bool held() const { return held_; }
    // Releases the write once the connection begins its next statement that reads or writes the file (a
    // pragma on the tables' definitions does not), which then meets the write and waits for it: the write
    // ends a fifth of a second after. Armed on several connections, the first such statement of any of
    // them releases it. The connections must stay open until ended(), and wait longer than that fifth for
    // a lock: a loaded machine stretches it.
    void releaseAtNextStatement(db::Connection& connection);
    bool released() const { return released_; }
    // Waits for the worker to end, unwatching the connections: true when its write ended well.
    bool ended();

private:
    static int onStatement(unsigned kind, void* self, void* statement, void* sql);
    void unwatch();

    Workstation holder_;
    bool held_ = false;
    bool released_ = false;
    QList<sqlite3*> watched_;
};

} // namespace dovra::test
