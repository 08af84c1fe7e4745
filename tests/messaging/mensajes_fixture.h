#pragma once

#include <db/connection.h>
#include <support/session_fixture.h>

#include <QStringList>

namespace dovra::test {

// The sample company as mgarcia, with the pool started, and a way to write messages straight into the
// tables: from, to and the voice note's key, each message numbered from 100 up.
class MensajesTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.pool.IniciarPoolConexiones(database.options());
    }

    qint32 mensaje(const QString& de, const QStringList& para, qint32 voz = 0,
                   const QString& texto = QStringLiteral("Hola")) {
        const qint32 codigo = siguiente_++;
        run(QStringLiteral("INSERT INTO MENMEN (MEN1COD, USU2COD, MENCDES, MENDENV, VOZ2COD, MENBBOR) VALUES "
                           "(?, ?, ?, ?, ?, 'F')"),
            {codigo, de, texto,
             QStringLiteral("2025-01-%1 10:00:00").arg(codigo % 28 + 1, 2, 10, QLatin1Char('0')), voz});
        for (const QString& destinatario : para) {
            run(QStringLiteral("INSERT INTO MENMYU (MEN3COD, USU3COD, MYUBBOR) VALUES (?, ?, 'F')"),
                {codigo, destinatario});
        }
        return codigo;
    }

    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }

    qint32 siguiente_ = 100;
};

} // namespace dovra::test
