#pragma once

#include <db/recordset.h>
#include <foundation/session.h>
#include <support/scripted_responder.h>
#include <support/temporary_database.h>

#include <QStringList>
#include <gtest/gtest.h>

namespace dovra::test {

// A small register of articles in a fresh database, with a session whose pool gives its windows their
// connections, and the scripted responder in place of the user.
class RegisterTest : public testing::Test {
protected:
    void SetUp() override {
        database.open(session.cnnConexion);
        session.strUsuario = QStringLiteral("prueba");
        session.pool.IniciarPoolConexiones(database.options());
        run(QStringLiteral(
            "CREATE TABLE ARTICULO (ART1COD TEXT PRIMARY KEY COLLATE ESPANOL, ARTCNOM TEXT COLLATE ESPANOL, "
            "ARTDALT TEXT, ARTTMOD TEXT, ARTNPRE REAL);"
            "CREATE TABLE ARTNOTA (ART2COD TEXT COLLATE ESPANOL, NOTCTEX TEXT);"));
    }

    void run(const QString& script) {
        const db::Status status = session.cnnConexion.executeScript(script);
        ASSERT_TRUE(status.ok()) << status.description().toStdString();
    }

    void addArticle(const QString& code, const QString& name, const QVariant& since = {},
                    const QVariant& changed = {}) {
        const db::Status status = session.cnnConexion.execute(
            QStringLiteral("INSERT INTO ARTICULO (ART1COD, ARTCNOM, ARTDALT, ARTTMOD) VALUES (?, ?, ?, ?)"),
            {code, name, since, changed});
        ASSERT_TRUE(status.ok()) << status.description().toStdString();
    }

    // What another workstation sees: the committed rows.
    QStringList committed(const QString& sql, const QVariantList& params = {}) {
        db::Connection other;
        database.open(other);
        db::Recordset rows;
        EXPECT_TRUE(rows.open(other, sql, params).ok());
        QStringList values;
        while (!rows.eof()) {
            QStringList fields;
            for (int field = 0; field < rows.fieldCount(); ++field) {
                fields << rows.value(field).toString();
            }
            values << fields.join(QLatin1Char('|'));
            EXPECT_TRUE(rows.moveNext().ok());
        }
        return values;
    }

    // The messages of the message windows shown so far.
    QStringList messages() const { return responder.messages(); }

    TemporaryDatabase database;
    Session session;
    ScriptedResponder responder;
};

} // namespace dovra::test
