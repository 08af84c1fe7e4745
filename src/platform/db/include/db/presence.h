#pragma once

#include <QString>
#include <optional>

struct sqlite3;

// Who holds the shared database file open. SQLite alone cannot tell: in the rollback-journal mode used on
// network shares an idle connection holds no lock at all, so a workstation that merely has the file open is
// invisible to it. Every connection the program opens therefore announces itself with a shared lock on a
// presence file beside the database (the database's path followed by "-uso") for as long as it is open; a
// program that wants to replace the database takes that lock exclusively, which succeeds only while no
// connection of any workstation is open, and keeps new connections out until it lets go.
namespace dovra::presence {

// From now on every database connection this process opens announces itself until it is closed, and fails to
// open while another program replaces the file. Where the presence file cannot be made (a read-only folder),
// the connection opens unannounced: nothing can be replaced there either; where the disk has no room for it,
// the connection does not open (the want of room on the file's disk).
void announceConnections();

QString presenceFile(const QString& database);

// A connection whose open failed: when it closes, the presence file goes with it if its announcement made the
// file and no connection of this or another process holds it by then. Nothing for a connection that did not
// announce itself.
void withdraw(sqlite3* db);

// Whether a connection of another process (another workstation, another program) holds the database open;
// this process's own connections do not count. Nothing when it cannot be told (no presence file can be
// made, a file system without record locks, a replacement of this process under way).
std::optional<bool> openElsewhere(const QString& database);

// The sole use of a database file, for as long as the object lives. While it is held, connections that this
// process opens on the file do not announce themselves (they are the replacement's own), and those of every
// other process are refused.
class ExclusiveUse {
public:
    enum class Outcome {
        Granted,
        InUse,  // a connection of this or another program has the file open
        Failed, // the presence file cannot be made or locked
    };

    explicit ExclusiveUse(const QString& database);
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

    Outcome outcome() const { return outcome_; }
    bool granted() const { return outcome_ == Outcome::Granted; }
    // Why the use was not granted, for the error details.
    QString detail() const { return detail_; }
    // The system's error number where the presence file could not be made or locked; 0 otherwise.
    int systemError() const { return systemError_; }
    // The held file is reached at database from now on: its folder was renamed while it was held.
    void follow(const QString& database);

private:
    QString key_;
    int descriptor_ = -1;
    Outcome outcome_ = Outcome::Failed;
    QString detail_;
    int systemError_ = 0;
};

} // namespace dovra::presence
