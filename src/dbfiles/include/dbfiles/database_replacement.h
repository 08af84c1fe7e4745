#pragma once

#include <db/password_source.h>
#include <db/presence.h>
#include <foundation/error_info.h>

#include <QString>
#include <optional>

namespace dovra {

// A new database file made ready beside the one it is to replace, in a folder of its own in the same folder,
// so that it can be renamed into place. The folder and whatever it still holds go with the object. For as
// long as the object lives it holds the staged file alone, which tells a later start of any workstation
// that the folder is in use, not left over by a replacement cut short (removeReplacementLeftovers); the
// folder takes a staging folder's name only once that hold is taken in it. Nothing is made beside a target
// on a share whose computers do not see each other's locks.
class StagedDatabase {
public:
    explicit StagedDatabase(const QString& target);
    StagedDatabase(const StagedDatabase&) = delete;
    StagedDatabase& operator=(const StagedDatabase&) = delete;
    ~StagedDatabase();

    const QString& target() const { return target_; }
    // Where the new file is written; named as the target.
    QString file() const;
    // A path in the staging folder that is neither the new file nor the replaced one.
    QString scratch(const QString& name) const;
    // Where the replaced file is kept until the new one has proved sound.
    QString previous() const;
    // Nothing when the staging folder is made and held; otherwise why not: the share's refusal as it stands
    // (db::isNetworkRefusal), or the folder that could not be made, held or named.
    ErrorInfo failure() const;
    // Leaves the folder on disk, renamed out of the form of a staging folder (previous() follows it): it
    // holds a database that could not be put back, which no later start may take for a leftover. Where the
    // rename fails a file of its own in the folder marks it instead. Answers why neither could be done.
    ErrorInfo keep();
    // Whether the disk of the staging folder has no room for a new file (no free entry for one, or the
    // user's quota spent): the engine tells a journal it could not make there only as a file it cannot open.
    bool noRoomForFiles() const;

    // How the names of the replaced file and of the scratch files begin.
    static QString previousPrefix();
    static QString scratchPrefix();

private:
    QString target_;
    QString folder_;
    ErrorInfo failure_;
    // Whether this object made the folder, and whether it is to stay once the object goes.
    bool made_ = false;
    bool kept_ = false;
    std::optional<presence::ExclusiveUse> use_;
};

// Copies a template database of the program's data (Inicio.dat, Prueba.dat) into the staging folder,
// encrypted with password under a salt of its own (no two databases made from one template share a key),
// and proves it a database of this program.
ErrorInfo stageTemplate(StagedDatabase& staged, const QString& templateName,
                        const db::PasswordSource& password);

struct Replacement {
    enum class Outcome {
        Replaced,
        InUse,  // another connection holds the database: nothing changed
        Failed, // nothing changed, or the replaced file was put back
    };
    Outcome outcome = Outcome::Failed;
    ErrorInfo error;
    // The replaced file could not be put back: it lies in a folder beside the database, at earlierPlace (as
    // the user reads a path), which error names too.
    bool earlierKept = false;
    QString earlierPlace{};

    bool replaced() const { return outcome == Outcome::Replaced; }
};

// The sentence that tells where a replaced database that could not be put back is kept.
QString earlierDatabaseKept(const QString& place);

// Refuses a replacement before anyone is logged off: the kInUse failure when another workstation or program
// holds target open (this program's own connections do not count). Nothing when nobody else does, or when
// that cannot be told; replaceDatabase still decides then.
ErrorInfo checkNotOpenElsewhere(const QString& target);

// Puts the staged file in place of its target, which other workstations may be using:
// - refuses while any connection of this or another program holds the target, and keeps new connections out
//   until the replacement is over;
// - swaps the files with one atomic rename, so that the database's path always names a whole file;
// - keeps the replaced file, with its journal files, until the new one has opened in its place with password
//   and proved a database of this program (checkProgramDatabase), removes it then, and puts it back
//   otherwise; where it cannot, keeps it beside the database (StagedDatabase::keep, its folder marked where
//   it can be, and never removed either way) and says where (earlierKept, earlierPlace).
Replacement replaceDatabase(StagedDatabase& staged, const db::PasswordSource& password);

} // namespace dovra
