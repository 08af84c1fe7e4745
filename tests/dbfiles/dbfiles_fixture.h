#pragma once

#include <db/connection.h>
#include <support/foundation_test.h>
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

    ScriptedResponder responder;
};

// Whether the last message the user read leads with the refusal of a share mounted with sshfs, in the
// refusal's own words.
testing::AssertionResult toldTheSshfsRefusal(const ScriptedResponder& responder);

// Lets go of the database and waits for the worker to end.
void release(QProcess& worker);

} // namespace dovra::test
