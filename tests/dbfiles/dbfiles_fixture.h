#pragma once

#include <db/connection.h>
#include <support/foundation_test.h>
#include <support/fuse_share.h>
#include <support/scripted_responder.h>

#include <QProcess>
#include <QStringList>
#include <memory>

namespace dovra::test {

// The program in a folder of its own with the two template databases beside it and its database,
// DovraPrueba.dat, a copy of the sample database, configured in the settings. Every connection announces
// itself, as in the program.
class DbFilesTest : public FoundationTest {
protected:
    DbFilesTest();
    ~DbFilesTest() override;

    QString database() const { return path(QStringLiteral("DovraPrueba.dat")); }
    // A connection on the database with the program's password; fails the test when it cannot open.
    std::unique_ptr<db::Connection> connect(const QString& file = {}) const;
    // The first column of the first row of sql on file (the database when empty).
    QVariant value(const QString& sql, const QString& file = {}) const;
    int users(const QString& file = {}) const;
    // The names in the program's folder, staging folders and journal files included.
    QStringList folderEntries() const;

    // Starts another workstation or program holding the database as the worker's "hold" command says; it
    // lets go when the process is closed.
    std::unique_ptr<QProcess> holdDatabase(const QString& how, const QString& file = {}) const;
    // Whether another workstation could open file now.
    bool anotherWorkstationOpens(const QString& file = {}) const;
    // The next start: the login window loaded anew on the configured database, with the program's hand-overs
    // to this layer, as the program's is. Answers whether the database opened.
    bool nextStart();

    ScriptedResponder responder;
};

// A copy of a database in a folder of its own (remota, beside the database), reached through a link (enlace)
// into a FUSE mount of that folder that the mount table calls sshfs: the database as it lies once moved to a
// share whose computers do not see each other's locks. Unmounted when it goes.
class LocklessShareCopy {
public:
    explicit LocklessShareCopy(const QString& database);

    // Whether the copy, the mount and the link are in place.
    bool ready() const { return ready_; }
    // The copy, as reached through the link.
    QString database() const;
    // The share's folder, as any write there would change it.
    std::string snapshot() const;

private:
    QString folder_;
    QString link_;
    QString name_;
    std::unique_ptr<FuseShare> share_;
    bool ready_ = false;
};

// Whether the last message the user read leads with the refusal of a share mounted with sshfs, in the
// refusal's own words.
testing::AssertionResult toldTheSshfsRefusal(const ScriptedResponder& responder);

// Lets go of the database and waits for the worker to end.
void release(QProcess& worker);

} // namespace dovra::test
