/*
 * Gives each test an open connection to a temporary database with the table PRUEBA, plus helpers
 * to add rows and read names back through the test's own connection or a second one.
 */
#pragma once

#include <db/connection.h>
#include <db/recordset.h>
#include <support/temporary_database.h>

#include <gtest/gtest.h>

namespace dovra::test {

// A fresh database with a small table of every kind of column.
class DbTest : public testing::Test {
protected:
    void SetUp() override {
        database.open(connection);
        ASSERT_TRUE(
            connection
                .executeScript(QStringLiteral(
                    "CREATE TABLE PRUEBA (COD INTEGER PRIMARY KEY, NOMBRE TEXT COLLATE ESPANOL, NOTA TEXT,"
                    " DATOS BLOB, IMPORTE REAL, FECHA TEXT);"))
                .ok());
    }

    // The code is the primary key, so a repeated one fails the test; columns not given stay Null.
    void insertRow(int code, const QString& name) {
        const db::Status status = connection.execute(
            QStringLiteral("INSERT INTO PRUEBA (COD, NOMBRE) VALUES (?, ?)"), {code, name});
        ASSERT_TRUE(status.ok()) << status.description().toStdString();
    }

    // The rows as another connection sees them: what has been committed.
    QStringList committedNames() {
        db::Connection other;
        database.open(other);
        return names(other);
    }

    static QStringList names(db::Connection& on) {
        db::Recordset rows;
        // Sorted by key, so the names come back in code order whatever the collation does.
        EXPECT_TRUE(rows.open(on, QStringLiteral("SELECT NOMBRE FROM PRUEBA ORDER BY COD")).ok());
        QStringList result;
        for (db::Status moved; moved.ok() && !rows.eof(); moved = rows.moveNext()) {
            result << rows.value(0).toString();
        }
        return result;
    }

    // Declared before the connection, so it is destroyed after it: members go in reverse order.
    TemporaryDatabase database;
    db::Connection connection;
};

} // namespace dovra::test
