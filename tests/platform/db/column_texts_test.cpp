// Texts a long read shares: each read as the row's own text, a repeated one held once, a column of
// different texts soon read plainly; and the count a long read reserves its storage by.
#include "db_fixture.h"

#include <db/column_texts.h>
#include <db/row_reader.h>

using namespace dovra;
using namespace dovra::db;

namespace {

class ColumnTextsTest : public test::DbTest {
protected:
    // Rows 1 to count: NOMBRE different in each, NOTA one of three towns or Null, FECHA a number or a
    // text of one of two dates.
    void fill(int count) {
        ASSERT_TRUE(connection
                        .executeScript(
                            QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                                           "WHERE I < %1) INSERT INTO PRUEBA (COD, NOMBRE, NOTA, FECHA) "
                                           "SELECT I, 'Núñez ' || I, CASE I % 4 WHEN 0 THEN NULL WHEN 1 "
                                           "THEN 'Ávila' WHEN 2 THEN 'Soria' ELSE '' END, CASE WHEN I % 5 "
                                           "= 0 THEN 42 ELSE printf('2024-0%d-15', 1 + I % 2) END FROM N;")
                                .arg(count))
                        .ok());
    }

    struct Read {
        QStringList plain;  // StatementRow::text
        QStringList shared; // ColumnTexts::text
        int made = 0;       // the times `make` ran
    };

    Read read(int column) {
        Read result;
        ColumnTexts texts;
        const Status status =
            readRows(connection, QStringLiteral("SELECT NOMBRE, NOTA, FECHA FROM PRUEBA ORDER BY COD"), {},
                     [&](const StatementRow& row) {
                         result.plain << row.text(column);
                         result.shared << texts.text(row, column, [&result](const QString& text) {
                             ++result.made;
                             return text;
                         });
                     });
        EXPECT_TRUE(status.ok()) << status.description().toStdString();
        return result;
    }
};

// Every text reads as the row's own, Nulls and numbers included; a repeated text is one string, made
// once, where a column repeats its texts.
TEST_F(ColumnTextsTest, RepeatedTextsReadAsTheRowsAndAreHeldOnce) {
    fill(3000);
    const Read towns = read(1);
    EXPECT_EQ(towns.shared, towns.plain);
    // Three texts and the Null of every fourth row.
    EXPECT_EQ(towns.made, 3 + 750);
    EXPECT_TRUE(towns.shared[1].isSharedWith(towns.shared[5]));
    EXPECT_TRUE(towns.shared[0].isSharedWith(towns.shared[2996]));

    const Read dates = read(2);
    EXPECT_EQ(dates.shared, dates.plain);
    EXPECT_EQ(dates.shared[4], QStringLiteral("42"));
    EXPECT_TRUE(dates.shared[0].isSharedWith(dates.shared[2]));
}

// A column whose texts all differ is read plainly after a trial: each text made on its own.
TEST_F(ColumnTextsTest, DifferentTextsAreMadeEachTime) {
    fill(5000);
    const Read names = read(0);
    EXPECT_EQ(names.shared, names.plain);
    EXPECT_EQ(names.made, 5000);
}

// The texts one column shares are not another's: the same text in two columns reads as each.
TEST_F(ColumnTextsTest, ColumnsAreSharedApart) {
    ASSERT_TRUE(
        connection
            .executeScript(QStringLiteral("INSERT INTO PRUEBA (COD, NOMBRE, NOTA) VALUES (1, 'uno', 'uno'), "
                                          "(2, 'dos', 'uno'), (3, 'uno', 'dos');"))
            .ok());
    ColumnTexts texts;
    QStringList read;
    const Status status =
        readRows(connection, QStringLiteral("SELECT NOMBRE, NOTA FROM PRUEBA ORDER BY COD"), {},
                 [&](const StatementRow& row) {
                     read << texts.text(row, 0, [](const QString& text) { return text.toUpper(); })
                          << texts.text(row, 1);
                 });
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(read, QStringList({"UNO", "uno", "DOS", "uno", "UNO", "dos"}));
}

using RowCountTest = test::DbTest;

// The count of the rows, bound values included; a query that fails counts nothing.
TEST_F(RowCountTest, CountsTheRowsOrNothing) {
    for (int code = 1; code <= 5; ++code) {
        insertRow(code, QStringLiteral("Fila %1").arg(code));
    }
    EXPECT_EQ(countOf(connection, QStringLiteral("SELECT count(*) FROM PRUEBA")), 5u);
    EXPECT_EQ(countOf(connection, QStringLiteral("SELECT count(*) FROM PRUEBA WHERE COD > ?"), {3}), 2u);
    EXPECT_EQ(countOf(connection, QStringLiteral("SELECT count(*) FROM NINGUNA")), 0u);
}

} // namespace
