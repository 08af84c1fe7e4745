#include <db/connection.h>

#include <db/collation.h>
#include <db/connection_state.h>
#include <db/derived_keys.h>
#include <db/journal_decision.h>
#include <db/journal_watch.h>
#include <db/presence.h>
#include <db/secrets.h>
#include <db/sqlite_status.h>

#include <QFileInfo>
#include <sqlite3.h>

namespace dovra::db {
namespace {

Status closedConnection() {
    return {errors::kObjectClosed, QStringLiteral("La conexión con la base de datos está cerrada.")};
}

// A connection whose open failed: what its open made beside the file goes with it.
void abandon(ConnectionState& state) {
    presence::withdraw(state.db);
    state.close();
}

// The key is checked only when the file is first read: a wrong password or a file that is not an
// encrypted database shows up here rather than in the first window that reads. blank tells whether the
// file holds nothing at all (an empty file, or one shorter than a page, opens so).
Status checkReadable(sqlite3* db, bool& blank) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
    }
    blank = rc == SQLITE_ROW && sqlite3_column_int(statement, 0) == 0;
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW ? Status::success() : statusFromSqlite(db, rc);
}

// A connection to the file keyed with the password (its UTF-8 text), or with the raw key derived from it
// where raw is given (and one can be had for the file: raw then tells which).
Status openKeyed(const ConnectionOptions& options, bool overNetwork, const QByteArray& password,
                 derived_keys::RawKey* raw, std::shared_ptr<ConnectionState>& out, bool& blank) {
    auto state = std::make_shared<ConnectionState>();
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (options.createIfMissing ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(QFile::encodeName(options.path).constData(), &state->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        Status status = statusFromSqlite(state->db, rc);
        abandon(*state);
        return status;
    }
    if (raw) {
        *raw = derived_keys::keyFor(state->db, password);
    }
    const QByteArray& key = raw && !raw->text.isEmpty() ? raw->text : password;
    rc = sqlite3_key_v2(state->db, "main", key.constData(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK) {
        // Keying fails only where the engine has no working encryption, whatever the file holds.
        const QString detail = QString::fromUtf8(sqlite3_errmsg(state->db));
        abandon(*state);
        return {
            errors::kProviderMissing,
            QStringLiteral("El motor de base de datos no puede abrir ficheros cifrados (%1).").arg(detail)};
    }
    state->busyWait.install(state->db, options.busyTimeoutMs);
    state->overNetwork = overNetwork;
    if (!registerTextCollation(state->db)) {
        abandon(*state);
        return {errors::kUnspecified, QStringLiteral("No se pudo registrar la ordenación de textos.")};
    }
    if (Status status = readFirst(state->db, options.path, overNetwork); !status.ok()) {
        abandon(*state);
        return status;
    }
    if (Status status = checkReadable(state->db, blank); !status.ok()) {
        abandon(*state);
        return status;
    }
    out = std::move(state);
    return Status::success();
}

// One open, keyed and in the journal it settles. A raw key refused is tried again as the password: the
// password may be wrong, or the engine may derive its keys otherwise than the raw key was derived.
Status openSettled(const ConnectionOptions& options, bool overNetwork, const QByteArray& password,
                   std::shared_ptr<ConnectionState>& state) {
    derived_keys::RawKey raw;
    bool blank = false;
    Status status = openKeyed(options, overNetwork, password, &raw, state, blank);
    if (!raw.text.isEmpty()) {
        if (status.ok()) {
            derived_keys::opened(raw);
        } else if (status.number() == errors::kAuthentication) {
            status = openKeyed(options, overNetwork, password, nullptr, state, blank);
            if (status.ok()) {
                derived_keys::disagreed();
            }
        }
    }
    if (!status.ok()) {
        return status;
    }
    // A file that holds nothing and that this open may not make is no database yet: it is settled without a
    // write (no journal asked for, no mark), so that one that is no database of this program, refused once
    // read, is left as it was.
    const bool leftAsItIs = blank && !options.createIfMissing;
    if (status = settleJournal(state->db, overNetwork, options.journalMode, leftAsItIs); !status.ok()) {
        abandon(*state);
        state.reset();
    }
    return status;
}

} // namespace

Connection::Connection() = default;

Connection::~Connection() {
    close();
}

Status Connection::open(const ConnectionOptions& options) {
    close();
    if (!options.createIfMissing && !QFileInfo::exists(options.path)) {
        return {errors::kUnspecified,
                QStringLiteral("No se encuentra el fichero de base de datos \"%1\".").arg(options.path)};
    }
    if (Status refused = refuseShareWithoutLocks(options.path); !refused.ok()) {
        return refused;
    }
    // The password's text and the key are wiped as they go.
    const Utf8Secret password(options.password.ask());
    const bool overNetwork = worksOverNetwork(options.path, options.journalMode);
    // Over the network every step of the open may meet a journal that another workstation has just made or
    // deleted and that the share's cached look-ups show wrongly ("unable to open database file"): the open is
    // then made again, as a lock is waited for, until the busy time is over.
    BusyWait wait(options.busyTimeoutMs);
    JournalWatch watch(options.path);
    if (overNetwork) {
        watch.look();
    }
    std::shared_ptr<ConnectionState> state;
    Status status;
    for (int tries = 0;; ++tries) {
        status = openSettled(options, overNetwork, password.bytes(), state);
        if (status.ok() || !cannotOpenFile(status)) {
            break;
        }
        if (!overNetwork) {
            status = judgedOnThisComputer(options.path, status);
            break;
        }
        watch.look();
        if (!wait.tryAgain(tries)) {
            status = watch.verdict(status);
            break;
        }
    }
    if (!status.ok()) {
        return status;
    }

    state_ = std::move(state);
    path_ = options.path;
    options_ = options;
    options_.password = options.password.kept();
    return Status::success();
}

BusyWait::Refusal Connection::lastBusyRefusal() const {
    return state_ ? state_->busyWait.lastRefusal() : BusyWait::Refusal{};
}

NoBusyWait::NoBusyWait(Connection& connection) : state_(connection.state_) {
    if (state_) {
        state_->busyWait.beginGivingUp();
    }
}

NoBusyWait::~NoBusyWait() {
    if (state_) {
        state_->busyWait.endGivingUp();
    }
}

OneBusyTime::OneBusyTime(Connection& connection) : state_(connection.state_) {
    if (state_) {
        state_->busyWait.beginSharingOneWait();
    }
}

OneBusyTime::~OneBusyTime() {
    if (state_) {
        state_->busyWait.endSharingOneWait();
    }
}

void Connection::close() {
    companion_.reset();
    if (state_) {
        state_->close();
        state_.reset();
    }
    path_.clear();
}

void Connection::closeRefused() {
    if (companion_) {
        companion_->closeRefused();
    }
    if (state_) {
        abandon(*state_);
    }
    close();
}

bool Connection::isOpen() const {
    return state_ && state_->db;
}

bool Connection::overNetwork() const {
    return state_ && state_->overNetwork;
}

int Connection::beginTrans() {
    return state_ ? state_->beginTransaction() : 0;
}

Status Connection::commitTrans() {
    return state_ ? state_->commitTransaction() : closedConnection();
}

Status Connection::takeWriteLock() {
    return state_ ? state_->lockForPessimisticRead() : closedConnection();
}

Status Connection::rollbackTrans() {
    return state_ ? state_->rollbackTransaction() : closedConnection();
}

int Connection::transactionLevel() const {
    return state_ ? state_->transactionLevel() : 0;
}

void Connection::addCommitCheck(std::function<Status()> check) {
    if (state_) {
        state_->addCommitCheck(std::move(check));
    }
}

Status Connection::execute(const QString& sql, const QVariantList& params) {
    if (!isOpen()) {
        return closedConnection();
    }
    PendingWrite write;
    write.sql = sql;
    write.params = params;
    return state_->submit(std::move(write));
}

Status Connection::executeScript(const QString& script) {
    if (!isOpen()) {
        return closedConnection();
    }
    const QByteArray utf8 = script.toUtf8();
    char* message = nullptr;
    const int rc = sqlite3_exec(state_->db, utf8.constData(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) {
        return Status::success();
    }
    Status status(statusFromSqlite(state_->db, rc).number(), QString::fromUtf8(message));
    sqlite3_free(message);
    return status;
}

sqlite3* Connection::handle() const {
    return state_ ? state_->db : nullptr;
}

Status Connection::runOnFile(const char* sql) {
    return state_ ? state_->runOnFile(sql) : closedConnection();
}

Connection* Connection::companion(Status& status) {
    if (!isOpen()) {
        status = closedConnection();
        return nullptr;
    }
    if (!companion_ || !companion_->isOpen()) {
        if (!options_.password.isHolder()) {
            status = {errors::kUnspecified,
                      QStringLiteral("No se puede abrir otra conexión con la base de datos: la contraseña no "
                                     "se conserva.")};
            return nullptr;
        }
        auto opened = std::make_unique<Connection>();
        ConnectionOptions options = options_;
        options.createIfMissing = false;
        status = opened->open(options);
        if (!status.ok()) {
            return nullptr;
        }
        companion_ = std::move(opened);
    }
    status = Status::success();
    return companion_.get();
}

} // namespace dovra::db
