#include "db_fixture.h"

#include <db/column_texts.h>
#include <db/row_reader.h>

#include <QList>
#include <gtest/gtest.h>

using namespace dovra;

namespace {

using RowReaderTest = test::DbTest;

// The reads that keep no copy answer as the record set's values do: integer() as value().toLongLong(),
// utf8() as the text's bytes, for every kind of stored value.
TEST_F(RowReaderTest, ReadsWithoutCopiesAsTheValuesRead) {
    ASSERT_TRUE(
        connection
            .executeScript(QStringLiteral(
                "INSERT INTO PRUEBA (COD, NOMBRE, NOTA, IMPORTE, FECHA) VALUES "
                "(1, 'Núñez', '42', 2.5, '2024-02-29'), (2, '', NULL, NULL, '2024-02-29 10:00'), "
                "(3, NULL, '-7 kilos', -3.0, NULL), (4, 'e1', '9223372036854775807', 1e3, 'mañana');"))
            .ok());
    int rows = 0;
    const db::Status status = db::readRows(
        connection, QStringLiteral("SELECT COD, NOMBRE, NOTA, IMPORTE, FECHA FROM PRUEBA ORDER BY COD"), {},
        [&rows](const db::StatementRow& row) {
            ++rows;
            for (int column = 0; column < 4; ++column) {
                EXPECT_EQ(row.integer(column), row.value(column).toLongLong()) << rows << ", " << column;
            }
            EXPECT_EQ(row.integer(-1), 0);
            for (const int column : {1, 2, 4}) {
                const QString text = row.text(column);
                EXPECT_EQ(QString::fromUtf8(row.utf8(column)), text) << rows << ", " << column;
                EXPECT_EQ(row.utf8(column).isEmpty(), text.isEmpty()) << rows << ", " << column;
            }
            EXPECT_TRUE(row.utf8(-1).isEmpty());
        });
    ASSERT_TRUE(status.ok()) << status.description().toStdString();
    EXPECT_EQ(rows, 4);
}

// A text many rows repeat is made once: the rows that hold it share it, and each keeps its own text.
TEST_F(RowReaderTest, ColumnTextsMakeEachTextOnce) {
    for (int code = 1; code <= 6; ++code) {
        insertRow(code, code % 2 == 0 ? QStringLiteral("Pérez") : QStringLiteral("e%1").arg(code % 3));
    }
    db::ColumnTexts shared;
    QList<QString> read;
    ASSERT_TRUE(db::readRows(connection, QStringLiteral("SELECT NOMBRE FROM PRUEBA ORDER BY COD"), {},
                             [&](const db::StatementRow& row) { read << shared.text(row, 0); })
                    .ok());
    EXPECT_EQ(read, (QList<QString>{"e1", "Pérez", "e0", "Pérez", "e2", "Pérez"}));
    EXPECT_EQ(read[1].constData(), read[3].constData());
    EXPECT_EQ(read[1].constData(), read[5].constData());
    EXPECT_NE(read[0].constData(), read[2].constData());
}

// Whether a read finds a row: with none, one or many, its values bound; the rows written in the
// connection's own transaction are found, those it deleted are not; a read that fails hands back its
// failure rather than an answer.
TEST_F(RowReaderTest, AnyRowTellsWhetherAReadFindsARow) {
    insertRow(1, QStringLiteral("Núñez"));
    insertRow(2, QStringLiteral("Pérez"));
    connection.beginTrans();
    insertRow(3, QStringLiteral("pendiente"));
    ASSERT_TRUE(connection.execute(QStringLiteral("DELETE FROM PRUEBA WHERE COD = 2")).ok());
    struct Case {
        const char* sql;
        QVariantList params;
        bool found;
    };
    for (const Case& c : {Case{"SELECT COD FROM PRUEBA", {}, true},
                          Case{"SELECT COD FROM PRUEBA WHERE NOMBRE = ?", {QStringLiteral("Núñez")}, true},
                          Case{"SELECT COD FROM PRUEBA WHERE COD > ? ORDER BY COD DESC LIMIT 1", {5}, false},
                          Case{"SELECT 1 FROM PRUEBA WHERE NOMBRE = ?", {QStringLiteral("pendiente")}, true},
                          Case{"SELECT 1 FROM PRUEBA WHERE COD = ?", {2}, false},
                          Case{"SELECT NOTA FROM PRUEBA WHERE NOTA IS NULL", {}, true}}) {
        const db::Result<bool> found = db::anyRow(connection, QString::fromLatin1(c.sql), c.params);
        ASSERT_TRUE(found.ok()) << c.sql << ": " << found.status().description().toStdString();
        EXPECT_EQ(found.value(), c.found) << c.sql;
    }
    const db::Result<bool> failed = db::anyRow(connection, QStringLiteral("SELECT COD FROM NINGUNA"));
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.status().description().contains(QStringLiteral("NINGUNA")))
        << failed.status().description().toStdString();
    EXPECT_TRUE(connection.rollbackTrans().ok());
}

} // namespace
