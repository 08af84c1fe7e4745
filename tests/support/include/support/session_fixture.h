#pragma once

#include <db/recordset.h>
#include <foundation/session.h>
#include <support/scripted_responder.h>
#include <support/temporary_database.h>

#include <gtest/gtest.h>

namespace dovra::test {

// A session on a fresh copy of a template database (the sample one unless told), logged in as the
// sample user mgarcia.
class SessionTest : public testing::Test {
protected:
    explicit SessionTest(const QString& templateName = QStringLiteral("Prueba.dat"))
        : database(templateName) {}

    void SetUp() override {
        database.open(session.cnnConexion);
        session.strUsuario = QStringLiteral("mgarcia");
    }

    void run(const QString& sql, const QVariantList& params = {}) {
        const db::Status status = session.cnnConexion.execute(sql, params);
        ASSERT_TRUE(status.ok()) << status.description().toStdString();
    }

    // Removes the sample company's incidences, non-conformities and corrective actions with their
    // counters, for tests that number and count incidences of their own.
    void clearSampleIncidences() {
        const db::Status status = session.cnnConexion.executeScript(QStringLiteral(
            "DELETE FROM KALRAC; DELETE FROM KALACC; DELETE FROM KALDEC; DELETE FROM KALINC; "
            "DELETE FROM ACCCLT WHERE CLTCTAB IN ('KALINC', 'KALINC_NOC', 'KALACC', 'KALRAC');"));
        ASSERT_TRUE(status.ok()) << status.description().toStdString();
    }

    QVariant valueOf(const QString& sql, const QVariantList& params = {}) {
        db::Recordset rows;
        EXPECT_TRUE(rows.open(session.cnnConexion, sql, params).ok());
        return rows.value(0);
    }

    TemporaryDatabase database;
    Session session;
    // Failures that the routines report go to the user: here they are recorded instead.
    ScriptedResponder responder;
};

} // namespace dovra::test
