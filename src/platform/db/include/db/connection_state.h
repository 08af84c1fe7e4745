#pragma once

#include <db/busy_wait.h>
#include <db/pending_write.h>
#include <db/status.h>

#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dovra::db {

class CellBlocks;

// Shared between a connection and its record sets; a record set that outlives its connection finds
// the handle gone instead of dangling.
//
// Transaction rule: a logical transaction keeps its writes here and takes SQLite's write lock only
// while they are applied at commit, so no lock is held while a user edits. The one exception is a
// pessimistic read inside a transaction, which takes the write lock at once and keeps it until the
// transaction ends: its caller (the key counter) commits right away.
class ConnectionState {
public:
    ~ConnectionState();

    sqlite3* db = nullptr;
    BusyWait busyWait;
    // The connection works with the file as a workstation over the network (db/journal_decision.h).
    bool overNetwork = false;
    // The memory the connection's record sets write their values into, kept between opens.
    std::shared_ptr<CellBlocks> cellBlocks;

    void close();

    // A cached prepared statement, reset when the holder lets it go.
    class Statement {
    public:
        Statement() = default;
        Statement(sqlite3_stmt* statement, bool owned) : statement_(statement), owned_(owned) {}
        Statement(Statement&& other) noexcept
            : statement_(std::exchange(other.statement_, nullptr)), owned_(other.owned_) {}
        Statement& operator=(Statement&& other) noexcept;
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement() { release(); }
        sqlite3_stmt* get() const { return statement_; }

    private:
        void release();
        sqlite3_stmt* statement_ = nullptr;
        bool owned_ = false; // not kept in the cache: finalised when released
    };
    Status prepare(const QString& sql, Statement& out);
    // Prepares the statement and binds its parameters in order.
    Status prepareBound(const QString& sql, const QVariantList& params, Statement& out);

    int beginTransaction();
    Status commitTransaction();
    Status rollbackTransaction();
    int transactionLevel() const { return level_; }

    // Applies a write at once outside a logical transaction, or records it inside one.
    Status submit(PendingWrite write);
    // Runs a read so that it sees this connection's own pending writes.
    Status readWithPendingWrites(const std::function<Status()>& read);
    // Takes the write lock for a pessimistic read inside a transaction.
    Status lockForPessimisticRead();
    // A check the transaction's writes must pass: run under the write lock, after the writes and before
    // the commit.
    void addCommitCheck(std::function<Status()> check);
    void dropFailedWrites(quint64 owner);
    // One of the engine's own statements, run at once, waiting for the journal as a read does.
    Status runOnFile(const char* sql);

private:
    Status engineFailure(int rc);
    // Runs the step again while, over the network, it fails on a journal that cannot be opened, as a lock is
    // waited for.
    Status waitingForTheJournal(const std::function<Status()>& step);
    // BEGIN IMMEDIATE, the work and, when commit is set, COMMIT; all undone when one fails; waiting for the
    // journal as above.
    Status writeTransaction(const std::function<Status()>& work, bool commit);
    Status runFixed(const char* sql);
    Status runWrite(const PendingWrite& write);
    Status applyAll(bool stopAtFirstFailure);
    Status runCommitChecks();
    bool hasLiveWrites() const;
    void leavePhysicalTransaction();
    void forgetLog();
    void undoPhysicalTransaction();

    QHash<QString, sqlite3_stmt*> cache_;
    int level_ = 0;
    std::vector<PendingWrite> writes_;
    std::vector<std::size_t> nestedStarts_;
    std::vector<std::function<Status()>> checks_;
    std::vector<std::size_t> nestedCheckStarts_;
    bool physicalOpen_ = false;
    // The commit checks are reading the applied writes inside the write transaction.
    bool checking_ = false;
    // The level whose pessimistic read took the write lock: rolling that level back lets the lock go.
    int lockLevel_ = 0;
    // The engine's code of the last failed step, read before a rollback replaces it.
    int lastEngineFailure_ = 0;
};

} // namespace dovra::db
