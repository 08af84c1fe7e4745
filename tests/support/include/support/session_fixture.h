#pragma once

#include <db/recordset.h>
#include <foundation/session.h>
#include <support/scripted_responder.h>
#include <support/temporary_database.h>

#include <gtest/gtest.h>

namespace dovra::test {

// The session and its pool on options, on a file once reached over the network: every workstation then
// works with the rollback journal, where another's write keeps out every statement.
inline void openAsReachedOverTheNetwork(Session& session, const db::ConnectionOptions& options) {
    db::ConnectionOptions alcanzada = options;
    alcanzada.journalMode = db::JournalMode::Network;
    session.cnnConexion.close();
    ASSERT_TRUE(session.cnnConexion.open(alcanzada).ok());
    session.cnnConexion.close();
    ASSERT_TRUE(session.cnnConexion.open(options).ok());
    session.pool.IniciarPoolConexiones(options);
}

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

    void openAsReachedOverTheNetwork(const db::ConnectionOptions& options) {
        test::openAsReachedOverTheNetwork(session, options);
    }

    TemporaryDatabase database;
    Session session;
    // Failures that the routines report go to the user: here they are recorded instead.
    ScriptedResponder responder;
};

} // namespace dovra::test
