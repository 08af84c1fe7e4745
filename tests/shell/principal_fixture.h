#pragma once

#include <foundation/program.h>
#include <support/scripted_responder.h>
#include <support/temporary_database.h>

#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

namespace dovra {
class Principal;
}

namespace dovra::test {

// The program as a user finds it: the main window loaded at start-up, the login window shown, on a fresh
// copy of the sample database in a folder of its own. Dispatched codes of the extra catalogue are
// recorded instead of opening windows.
class PrincipalTest : public testing::Test {
protected:
    PrincipalTest();
    void SetUp() override;
    void TearDown() override;

    // Adds groups and items of both modules to the catalogue, with the grants of the three sample
    // profiles: the administrator holds everything, the quality responsible both modules, the
    // employee only module 1 ("Calidad").
    void addCatalogue();
    // Logs in through the login window; the main window is then shown and built. On a desktop the login
    // window is first waited for until the window manager shows it: a failed wait is fatal, which the
    // caller checks (HasFatalFailure).
    Principal& logIn(const QString& user, const QString& password);

    void execute(const QString& sql, const QVariantList& params = {});
    QVariant column(const QString& sql, const QVariantList& params = {});

    // The group codes of the visible top-level pictures, in their order.
    QStringList groups(const Principal& principal) const;
    // The codes of the secondary list, in their order.
    QStringList listed(const Principal& principal) const;
    // The object names of the entries of a menu-bar group, separators included.
    QStringList menuEntries(const Principal& principal, const QString& group) const;
    // The object names of a toolbar's buttons and separators.
    QStringList toolbar(const Principal& principal, int number) const;

    // The main window's time moved on to the end of its logo pause: what the pause's timer does when it
    // runs out. Until a test calls this the pause never runs out, however long the test takes.
    void endLogoPause(Principal& principal);

    TemporaryDatabase database;
    program::ScopedLocation location;
    ScriptedResponder responder;
    QStringList dispatched;
    int programEnded = 0;
};

} // namespace dovra::test
