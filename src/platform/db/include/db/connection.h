#pragma once

#include <db/busy_wait.h>
#include <db/password_source.h>
#include <db/status.h>

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

struct sqlite3;

namespace dovra::db {

class ConnectionState;
class Recordset;
class StatementRow;

// How this workstation reaches the file, which decides the journal it works with (db/journal_decision.h).
enum class JournalMode {
    Detect,  // from the file system that holds the file: Network on a network file system; otherwise the
             // write-ahead log, unless the file is marked as once reached over the network
    Network, // the rollback journal always: marks the file, and refuses it while another holds it in WAL
    Delete,  // the rollback journal, the mark neither read nor set: a file this program checks or copies
};

struct ConnectionOptions {
    QString path;
    PasswordSource password;
    JournalMode journalMode = JournalMode::Detect;
    int busyTimeoutMs = 2000;
    bool createIfMissing = false;
};

// One connection to the shared, encrypted database file.
//
// Transactions are logical: beginTrans() only starts recording, the writes made until
// commitTrans() are applied together in one short write transaction, and rollbackTrans() forgets
// them. Reads through this connection see its own pending writes and what others have committed.
// Transactions nest; only the outermost commit applies. A failed commit applies nothing and keeps
// the transaction open with all its writes, so the caller can try again or roll back.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Status open(const ConnectionOptions& options);
    void close();
    // Closes a connection whose file opened but was then refused as none of this program's (a file shorter
    // than a page opens as an empty database): what its open made beside the file (the presence file) goes
    // with it, unless another connection holds it by then. The companion goes the same way.
    void closeRefused();
    bool isOpen() const;
    QString path() const { return path_; }
    // Whether the open connection works with its file as a workstation over the network, and how long it
    // waits for another's lock.
    bool overNetwork() const;
    int busyTimeoutMs() const { return options_.busyTimeoutMs; }
    // How its last wait for another's lock ended in a refusal; all zero while none has, or while closed.
    BusyWait::Refusal lastBusyRefusal() const;

    int beginTrans();
    Status commitTrans();
    Status rollbackTrans();
    int transactionLevel() const;
    // Inside a transaction: takes the file's write lock now and applies the pending writes under it, so
    // that checks of other rows made until the commit see the file as the commit will find it. The lock
    // is kept until the transaction ends, or until the nested level that took it is rolled back. A write
    // that no longer applies is reported here (the row changed or deleted since it was read).
    Status takeWriteLock();

    // A rule the writes of the open transaction must keep, such as "an administrator remains", checked
    // again when they are applied: the check runs under the write lock, after the writes and before the
    // commit, and reads through this connection what is about to be committed. A failed check is the
    // commit's failure: nothing is applied and the transaction stays open with its writes. Checks
    // belong to the transaction they were added in; outside a transaction there is nothing to guard.
    void addCommitCheck(std::function<Status()> check);

    // Runs an INSERT, UPDATE or DELETE whose values are all bound parameters. Inside a transaction it
    // is recorded and applied at commit; outside one it is applied at once.
    Status execute(const QString& sql, const QVariantList& params = {});

    // Runs a script of trusted statements, such as the table definitions the build makes templates
    // from. Never for anything that holds data from a user or a file.
    Status executeScript(const QString& script);

    // The raw handle, for the few operations that work on the whole file (online backup, integrity check).
    sqlite3* handle() const;
    // Runs one of the engine's own statements on the file (BEGIN EXCLUSIVE, ROLLBACK) for those operations,
    // outside the logical transactions; over the network a journal that cannot be opened is waited for, as
    // at a read.
    Status runOnFile(const char* sql);

    // A second connection to the same file with the same options, opened at its first use and closed with
    // this one. It shares nothing with this connection's transaction: what must be committed at once
    // whatever the holder of this connection has open (a key taken from a counter) is done there. Null,
    // with status telling why, while this connection is closed or the second one cannot be opened. It asks
    // the password's holder again: a connection opened with a password given for that opening has none.
    Connection* companion(Status& status);

private:
    friend class Recordset;
    friend class NoBusyWait;
    friend class OneBusyTime;
    friend Status readRows(Connection& connection, const QString& sql, const QVariantList& params,
                           const std::function<void(const StatementRow&)>& row);
    std::shared_ptr<ConnectionState> state_;
    QString path_;
    ConnectionOptions options_;
    std::unique_ptr<Connection> companion_;
};

// For as long as it lives, its connection waits for no other workstation's lock: a statement that meets one
// is refused at once with the lock error, as it would be after the busy time, and the refusal is recorded as
// made at once (lastBusyRefusal). It is for the reads and writes a timer makes on the screen's thread, which
// try again at their next tick rather than hold the screen for the busy time: never around what the user
// asked for and waits for, nor around a window or a question the tick opens. Guards nest; one outliving a
// closed connection does nothing.
class NoBusyWait {
public:
    explicit NoBusyWait(Connection& connection);
    ~NoBusyWait();
    NoBusyWait(const NoBusyWait&) = delete;
    NoBusyWait& operator=(const NoBusyWait&) = delete;

private:
    std::shared_ptr<ConnectionState> state_;
};

// For as long as it lives, its connection's waits for other workstations' locks share one busy time, counted
// from the guard's making: what it covers waits at most that long in all, and once it has passed, each lock
// is refused at once with the lock error. It is for a run of writes nobody waits for (the end of a session),
// which gives up what it could not write rather than wait the busy time for each. Guards nest (the outermost
// decides); one outliving a closed connection does nothing.
class OneBusyTime {
public:
    explicit OneBusyTime(Connection& connection);
    ~OneBusyTime();
    OneBusyTime(const OneBusyTime&) = delete;
    OneBusyTime& operator=(const OneBusyTime&) = delete;

private:
    std::shared_ptr<ConnectionState> state_;
};

// A logical transaction owned by the scope that began it: rolled back at the scope's end unless it was
// committed. An owner that holds one for long (a window from its load to its close) ends it when it must
// and begins the next on the same guard.
class TransactionGuard {
public:
    explicit TransactionGuard(Connection& connection) : connection_(connection) { begin(); }
    ~TransactionGuard() {
        // Only a connection closed meanwhile refuses the roll-back, and it has no transaction left.
        static_cast<void>(rollback());
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Begins the next transaction once this one has ended; nothing while it is open.
    void begin() {
        if (!open_) {
            connection_.beginTrans();
            open_ = true;
        }
    }
    // A failed commit leaves the transaction open with its writes: it may be tried again or rolled back.
    Status commit() {
        if (!open_) {
            return {errors::kNoTransaction,
                    QStringLiteral("No hay ninguna transacción abierta en la conexión.")};
        }
        Status status = connection_.commitTrans();
        open_ = !status.ok();
        return status;
    }
    // Forgets the writes of the transaction still open; nothing to do once it has ended.
    Status rollback() {
        if (!open_) {
            return Status::success();
        }
        open_ = false;
        return connection_.rollbackTrans();
    }
    bool open() const { return open_; }

private:
    Connection& connection_;
    bool open_ = false;
};

} // namespace dovra::db
