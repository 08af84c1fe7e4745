#include <db/connection_state.h>

#include <db/journal_watch.h>
#include <db/sqlite_status.h>
#include <db/values.h>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace dovra::db {
namespace {

// Statements differ only by their bound values, so the set of texts a program uses stays small;
// past the bound, statements are prepared for one use only.
constexpr int kMaxCachedStatements = 512;

Status noTransaction() {
    return {errors::kNoTransaction, QStringLiteral("No hay ninguna transacción abierta en la conexión.")};
}

} // namespace

void ConnectionState::Statement::release() {
    if (statement_ && owned_) {
        sqlite3_finalize(statement_);
    } else if (statement_) {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    statement_ = nullptr;
}

ConnectionState::Statement& ConnectionState::Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        release();
        statement_ = std::exchange(other.statement_, nullptr);
        owned_ = other.owned_;
    }
    return *this;
}

ConnectionState::~ConnectionState() {
    close();
}

void ConnectionState::close() {
    for (sqlite3_stmt* statement : std::as_const(cache_)) {
        sqlite3_finalize(statement);
    }
    cache_.clear();
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    level_ = 0;
    forgetLog();
    nestedStarts_.clear();
    nestedCheckStarts_.clear();
    physicalOpen_ = false;
}

Status ConnectionState::prepareBound(const QString& sql, const QVariantList& params, Statement& out) {
    if (Status status = prepare(sql, out); !status.ok()) {
        return status;
    }
    const int rc = bindValues(out.get(), params);
    return rc == SQLITE_OK ? Status::success() : statusFromSqlite(db, rc);
}

Status ConnectionState::prepare(const QString& sql, Statement& out) {
    if (!db) {
        return {errors::kObjectClosed, QStringLiteral("La conexión con la base de datos está cerrada.")};
    }
    if (sqlite3_stmt* cached = cache_.value(sql)) {
        out = Statement(cached, false);
        return Status::success();
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return engineFailure(rc);
    }
    if (!statement) {
        return {errors::kInvalidArgument, QStringLiteral("La instrucción SQL está vacía.")};
    }
    const bool cached = cache_.size() < kMaxCachedStatements;
    if (cached) {
        cache_.insert(sql, statement);
    }
    out = Statement(statement, !cached);
    return Status::success();
}

Status ConnectionState::engineFailure(int rc) {
    lastEngineFailure_ = rc;
    return statusFromSqlite(db, rc);
}

// Over a network share the file system may for a moment answer from what it cached of the directory: the
// journal another workstation has just made or deleted is said to be missing or to be there, and the
// engine cannot open it ("unable to open database file") although the database file is open. The step is
// then tried again as a lock is waited for; what still fails after the busy time is told as the watch
// judges it, and what may not wait that long (a timer's step) as another's write. On this computer's disk it
// is told at once: nothing there is seen late.
Status ConnectionState::waitingForTheJournal(const std::function<Status()>& step) {
    // The watch sees the file as it was before the step: the engine may spend the whole busy time waiting on
    // others' locks before it meets the journal it cannot open, and their writes meanwhile must count.
    std::optional<JournalWatch> watch;
    if (overNetwork) {
        watch.emplace(QString::fromUtf8(sqlite3_db_filename(db, "main")));
        watch->look();
    }
    for (int tries = 0;; ++tries) {
        lastEngineFailure_ = SQLITE_OK;
        Status status = step();
        // A journal the disk had no room for is no cached look-up: waiting does not make room.
        if (status.ok() || (lastEngineFailure_ & 0xFF) != SQLITE_CANTOPEN || isNoRoom(status)) {
            return status;
        }
        if (!overNetwork) {
            return judgedOnThisComputer(QString::fromUtf8(sqlite3_db_filename(db, "main")), status);
        }
        watch->look();
        if (!busyWait.tryAgain(tries)) {
            // Only a journal watched for the whole busy time is told as one left behind.
            return busyWait.lastRefusal().wholeBusyTime() ? watch->verdict(status)
                                                          : watch->verdictWithoutTheBusyTime(status);
        }
    }
}

Status ConnectionState::writeTransaction(const std::function<Status()>& work, bool commit) {
    return waitingForTheJournal([this, &work, commit] {
        Status status = runFixed("BEGIN IMMEDIATE");
        if (!status.ok()) {
            return status;
        }
        status = work();
        if (status.ok() && commit) {
            status = runFixed("COMMIT");
        }
        if (!status.ok()) {
            undoPhysicalTransaction();
        }
        return status;
    });
}

Status ConnectionState::runOnFile(const char* sql) {
    return waitingForTheJournal([this, sql] { return runFixed(sql); });
}

Status ConnectionState::runFixed(const char* sql) {
    if (!db) {
        return {errors::kObjectClosed, QStringLiteral("La conexión con la base de datos está cerrada.")};
    }
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Status::success() : engineFailure(rc);
}

void ConnectionState::undoPhysicalTransaction() {
    // After some failures (a full disk, an interrupted statement) the engine has already rolled the
    // transaction back, and ROLLBACK then fails with nothing left to undo: either way none of it stays.
    if (db) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

Status ConnectionState::runWrite(const PendingWrite& write) {
    Statement statement;
    if (Status status = prepare(write.sql, statement); !status.ok()) {
        return status;
    }
    if (const int rc = bindValues(statement.get(), write.params); rc != SQLITE_OK) {
        return statusFromSqlite(db, rc);
    }
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(statement.get());
    }
    if (rc != SQLITE_DONE) {
        return engineFailure(rc);
    }
    if (!write.mustTouchOneRow || sqlite3_changes(db) == 1) {
        return Status::success();
    }

    Statement exists;
    if (Status status = prepare(write.rowExistsSql, exists); !status.ok()) {
        return status;
    }
    bindValues(exists.get(), write.rowExistsParams);
    const int existsRc = sqlite3_step(exists.get());
    if (existsRc == SQLITE_ROW) {
        return {write.rowChangedError,
                QStringLiteral("El registro ha sido modificado desde otra conexión después de leerlo.")};
    }
    if (existsRc != SQLITE_DONE) {
        return statusFromSqlite(db, existsRc);
    }
    return {errors::kRowDeleted,
            QStringLiteral("El registro ha sido borrado de la base de datos desde otra conexión.")};
}

int ConnectionState::beginTransaction() {
    if (level_ > 0) {
        nestedStarts_.push_back(writes_.size());
        nestedCheckStarts_.push_back(checks_.size());
    }
    return ++level_;
}

void ConnectionState::addCommitCheck(std::function<Status()> check) {
    if (level_ > 0) {
        checks_.push_back(std::move(check));
    }
}

Status ConnectionState::runCommitChecks() {
    checking_ = true;
    Status status;
    for (const std::function<Status()>& check : checks_) {
        status = check();
        if (!status.ok()) {
            break;
        }
    }
    checking_ = false;
    return status;
}

Status ConnectionState::applyAll(bool stopAtFirstFailure) {
    for (PendingWrite& write : writes_) {
        if (!stopAtFirstFailure && write.failed) {
            continue;
        }
        Status status = runWrite(write);
        if (status.ok()) {
            write.failed = false;
            continue;
        }
        // A journal that could not be opened hides nothing: the whole step is tried again.
        if (stopAtFirstFailure || isLock(status) || (lastEngineFailure_ & 0xFF) == SQLITE_CANTOPEN) {
            write.failed = write.failed || stopAtFirstFailure;
            return status;
        }
    }
    return Status::success();
}

Status ConnectionState::commitTransaction() {
    if (level_ == 0) {
        return noTransaction();
    }
    if (level_ > 1) {
        nestedStarts_.pop_back();
        nestedCheckStarts_.pop_back();
        --level_;
        lockLevel_ = std::min(lockLevel_, level_);
        return Status::success();
    }
    if (physicalOpen_) {
        // A failed check leaves the transaction as a failed commit does: open, with its writes.
        if (Status status = runCommitChecks(); !status.ok()) {
            leavePhysicalTransaction();
            return status;
        }
        if (Status status = runFixed("COMMIT"); !status.ok()) {
            // The writes are still in the log: the user can try again and nothing is lost.
            leavePhysicalTransaction();
            return status;
        }
        physicalOpen_ = false;
    } else if (!writes_.empty()) {
        const Status status = writeTransaction(
            [this] {
                const Status applied = applyAll(true);
                return applied.ok() ? runCommitChecks() : applied;
            },
            true);
        if (!status.ok()) {
            return status;
        }
    }
    forgetLog();
    level_ = 0;
    return Status::success();
}

// The log goes with its storage: after a transaction of a million writes the vector would otherwise keep
// room for them (over a hundred MB) for as long as the connection stays open.
void ConnectionState::forgetLog() {
    std::vector<PendingWrite>().swap(writes_);
    std::vector<std::function<Status()>>().swap(checks_);
}

void ConnectionState::leavePhysicalTransaction() {
    if (physicalOpen_) {
        undoPhysicalTransaction();
        physicalOpen_ = false;
    }
}

Status ConnectionState::rollbackTransaction() {
    if (level_ == 0) {
        return noTransaction();
    }
    if (level_ > 1) {
        writes_.resize(nestedStarts_.back());
        nestedStarts_.pop_back();
        checks_.resize(nestedCheckStarts_.back());
        nestedCheckStarts_.pop_back();
        const bool lockedOutside = lockLevel_ < level_;
        --level_;
        if (physicalOpen_) {
            // SQLite cannot undo part of the open transaction. A lock that an outer level took is taken
            // again with the writes that stay (should it not be had now, they stay recorded and are checked
            // at commit); a lock this level took goes with it, so no one waits on a save that was refused.
            leavePhysicalTransaction();
            if (lockedOutside) {
                static_cast<void>(lockForPessimisticRead());
            }
        }
        return Status::success();
    }
    leavePhysicalTransaction();
    forgetLog();
    level_ = 0;
    return Status::success();
}

Status ConnectionState::submit(PendingWrite write) {
    // Preparing reads the file only when the tables' definitions must be read again (another connection
    // changed them), and then meets a journal as a read does.
    Statement check;
    if (Status status = waitingForTheJournal([this, &write, &check] { return prepare(write.sql, check); });
        !status.ok()) {
        return status;
    }
    if (level_ > 0 && !physicalOpen_) {
        writes_.push_back(std::move(write));
        return Status::success();
    }
    if (physicalOpen_) {
        // Only the statement fails: the transaction and its lock stay.
        Status status = waitingForTheJournal([this, &write] { return runWrite(write); });
        if (status.ok()) {
            writes_.push_back(std::move(write));
        }
        return status;
    }
    return writeTransaction([this, &write] { return runWrite(write); }, true);
}

bool ConnectionState::hasLiveWrites() const {
    return std::any_of(writes_.begin(), writes_.end(), [](const PendingWrite& w) { return !w.failed; });
}

Status ConnectionState::readWithPendingWrites(const std::function<Status()>& read) {
    if (physicalOpen_ || checking_) {
        return read();
    }
    // The engine's code of a failed read, taken before a rollback replaces it.
    const auto readOnce = [this, &read] {
        Status status = read();
        if (!status.ok()) {
            lastEngineFailure_ = sqlite3_extended_errcode(db);
        }
        return status;
    };
    if (!hasLiveWrites()) {
        // A read takes the file's shared lock at its first step, where the engine also looks for a journal
        // left to roll back: that is where it meets one it cannot open, before any row.
        return waitingForTheJournal(readOnce);
    }
    // With the pending writes applied first, whose first step takes the file's lock and meets the journal so.
    return waitingForTheJournal([this, &readOnce] {
        if (Status status = runFixed("BEGIN"); !status.ok()) {
            return status;
        }
        // A write that no longer applies (another connection changed its row) simply does not show;
        // it is reported when the transaction is committed.
        if (Status status = applyAll(false); !status.ok()) {
            undoPhysicalTransaction();
            return status;
        }
        Status status = readOnce();
        undoPhysicalTransaction();
        return status;
    });
}

Status ConnectionState::lockForPessimisticRead() {
    if (level_ == 0 || physicalOpen_) {
        return Status::success();
    }
    if (Status status = writeTransaction([this] { return applyAll(true); }, false); !status.ok()) {
        return status;
    }
    physicalOpen_ = true;
    lockLevel_ = level_;
    return Status::success();
}

void ConnectionState::dropFailedWrites(quint64 owner) {
    std::vector<PendingWrite> kept;
    kept.reserve(writes_.size());
    for (std::size_t i = 0; i < writes_.size(); ++i) {
        if (writes_[i].failed && writes_[i].owner == owner) {
            // Nested transactions keep their place in the log.
            for (std::size_t& start : nestedStarts_) {
                if (start > kept.size()) {
                    --start;
                }
            }
            continue;
        }
        kept.push_back(std::move(writes_[i]));
    }
    writes_ = std::move(kept);
}

} // namespace dovra::db
