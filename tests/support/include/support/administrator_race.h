#pragma once

#include <db/connection.h>

#include <gtest/gtest.h>

namespace dovra::test {

// Another workstation taking the administrator "admin" away while the row of an employee is being
// committed: a trigger demotes him inside that very commit, until stop() or the end of the scope.
class AdministratorRace {
public:
    AdministratorRace(db::Connection& connection, const QString& employee) : connection_(connection) {
        const db::Status status = connection_.executeScript(
            QStringLiteral("CREATE TRIGGER quita_admin AFTER UPDATE ON ACCUSU WHEN NEW.USU1COD = '%1' BEGIN "
                           "UPDATE ACCUSU SET PER2COD = 2 WHERE USU1COD = 'admin'; END;")
                .arg(employee));
        EXPECT_TRUE(status.ok()) << status.description().toStdString();
    }
    ~AdministratorRace() { stop(); }
    AdministratorRace(const AdministratorRace&) = delete;
    AdministratorRace& operator=(const AdministratorRace&) = delete;

    void stop() {
        static_cast<void>(connection_.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS quita_admin;")));
    }

private:
    db::Connection& connection_;
};

} // namespace dovra::test
