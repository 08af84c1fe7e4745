// How a record set keeps its values: integers in as few bytes as they take, short and long texts,
// changes that make a row longer or shorter, and memory handed from a closed record set to the next.
#include "db_fixture.h"

#include <limits>

using namespace dovra;
using namespace dovra::db;

namespace {

class RecordsetStorageTest : public test::DbTest {
protected:
    void insert(const QVariantList& values) {
        const Status status =
            connection.execute(QStringLiteral("INSERT INTO PRUEBA (COD, NOMBRE, NOTA, DATOS, IMPORTE, FECHA) "
                                              "VALUES (?, ?, ?, ?, ?, ?)"),
                               values);
        ASSERT_TRUE(status.ok()) << status.description().toStdString();
    }

    static QList<QVariant> rowOf(const Recordset& rows) {
        QList<QVariant> values;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            values << rows.value(i);
        }
        return values;
    }
};

// A text of about the given length in UTF-8 bytes, with two-byte characters among the others.
QString textOf(int length) {
    QString text;
    for (int bytes = 0, i = 0; bytes < length; ++i) {
        const bool wide = i % 3 == 0;
        text += wide ? QStringLiteral("ñ") : QStringLiteral("a");
        bytes += wide ? 2 : 1;
    }
    return text;
}

// Each integer around a width boundary, beside texts and blobs around the longest length the tag
// holds, read back in one row and in the rows around it.
TEST_F(RecordsetStorageTest, IntegersOfEveryWidthAndTextsOfEveryLengthReadBack) {
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    const QList<qint64> integers{0,
                                 1,
                                 -1,
                                 127,
                                 128,
                                 -128,
                                 -129,
                                 255,
                                 256,
                                 32767,
                                 32768,
                                 -32768,
                                 -32769,
                                 8388607,
                                 8388608,
                                 2147483647,
                                 2147483648,
                                 -2147483648,
                                 -2147483649,
                                 qint64(1) << 40,
                                 -(qint64(1) << 47),
                                 (qint64(1) << 55) - 1,
                                 kMax,
                                 kMin};
    const QList<int> lengths{0, 1, 29, 30, 31, 32, 255, 70000};
    connection.beginTrans();
    for (int i = 0; i < integers.size(); ++i) {
        const int length = lengths[i % lengths.size()];
        insert({integers[i], textOf(length), i % 2 ? QVariant(QString()) : QVariant(),
                QByteArray(length, char('a' + i % 26)), i * -0.25,
                i % 3 ? QVariant(QString::number(i)) : QVariant()});
    }
    ASSERT_TRUE(connection.commitTrans().ok());

    Recordset rows;
    ASSERT_TRUE(rows.open(connection, QStringLiteral("SELECT * FROM PRUEBA ORDER BY IMPORTE DESC")).ok());
    for (int i = 0; i < integers.size(); ++i, static_cast<void>(rows.moveNext())) {
        SCOPED_TRACE(i);
        const int length = lengths[i % lengths.size()];
        ASSERT_FALSE(rows.eof());
        EXPECT_EQ(rows.value(QStringLiteral("COD")).typeId(), QMetaType::LongLong);
        EXPECT_EQ(rows.value(QStringLiteral("COD")).toLongLong(), integers[i]);
        EXPECT_EQ(rows.value(QStringLiteral("NOMBRE")).toString(), textOf(length));
        EXPECT_EQ(rows.value(QStringLiteral("NOTA")).isNull(), i % 2 == 0);
        EXPECT_EQ(rows.value(QStringLiteral("DATOS")).toByteArray(), QByteArray(length, char('a' + i % 26)));
        EXPECT_EQ(rows.value(QStringLiteral("IMPORTE")).toDouble(), i * -0.25);
        EXPECT_EQ(rows.value(QStringLiteral("FECHA")), i % 3 ? QVariant(QString::number(i)) : QVariant());
    }
    EXPECT_TRUE(rows.eof());
}

// A change to a longer or shorter value moves the row; its neighbours and its other cells stay, and a
// second change of the moved row is kept too.
TEST_F(RecordsetStorageTest, ChangesOfAnotherSizeKeepTheRowAndItsNeighbours) {
    for (int code = 1; code <= 3; ++code) {
        insert({code, QStringLiteral("Fila %1").arg(code), QVariant(), QVariant(), code * 1.5, QVariant()});
    }
    Recordset rows;
    ASSERT_TRUE(
        rows.open(connection, QStringLiteral("SELECT * FROM PRUEBA ORDER BY COD"), {}, LockType::Optimistic)
            .ok());
    ASSERT_TRUE(rows.moveNext().ok());
    const QList<std::pair<QString, QVariant>> changes{
        {QStringLiteral("IMPORTE"), qint64(1) << 50},   // real to a wide integer
        {QStringLiteral("NOTA"), 7.25},                 // empty to a real
        {QStringLiteral("NOMBRE"), QVariant()},         // text to empty
        {QStringLiteral("FECHA"), QDate(2026, 12, 14)}, // empty to a value kept as given
        {QStringLiteral("IMPORTE"), 3},                 // wide integer to a narrow one
        {QStringLiteral("FECHA"), QStringLiteral("otra")},
    };
    for (const auto& [field, value] : changes) {
        SCOPED_TRACE(field.toStdString());
        ASSERT_TRUE(rows.setValue(field, value).ok());
        ASSERT_TRUE(rows.update().ok());
    }
    EXPECT_EQ(rowOf(rows),
              (QList<QVariant>{qint64(2), QVariant(), 7.25, QVariant(), qint64(3), QStringLiteral("otra")}));
    ASSERT_TRUE(rows.moveFirst().ok());
    EXPECT_EQ(rowOf(rows), (QList<QVariant>{qint64(1), QStringLiteral("Fila 1"), QVariant(), QVariant(), 1.5,
                                            QVariant()}));
    ASSERT_TRUE(rows.moveLast().ok());
    EXPECT_EQ(rowOf(rows), (QList<QVariant>{qint64(3), QStringLiteral("Fila 3"), QVariant(), QVariant(), 4.5,
                                            QVariant()}));
}

// Enough rows for many blocks: a record set closed hands its memory to the next on the connection,
// which reads only its own values, while one still open keeps its own; one outlives the connection.
TEST_F(RecordsetStorageTest, MemoryOfAClosedRecordsetServesTheNextOne) {
    connection.beginTrans();
    for (int code = 1; code <= 20000; ++code) {
        insert({code, QStringLiteral("Nombre largo del registro %1").arg(code), QVariant(), QVariant(),
                code * 0.5, QStringLiteral("2026-12-14")});
    }
    ASSERT_TRUE(connection.commitTrans().ok());
    const QString all = QStringLiteral("SELECT COD, NOMBRE, FECHA FROM PRUEBA WHERE COD >= ? ORDER BY COD");

    auto checkFrom = [&](Recordset& rows, int first) {
        ASSERT_EQ(rows.recordCount(), 20001 - first);
        for (int code = first; !rows.eof(); ++code, static_cast<void>(rows.moveNext())) {
            ASSERT_EQ(rows.value(0).toInt(), code);
            ASSERT_EQ(rows.value(1).toString(), QStringLiteral("Nombre largo del registro %1").arg(code));
            ASSERT_EQ(rows.value(2).toString(), QStringLiteral("2026-12-14"));
        }
    };
    Recordset kept;
    ASSERT_TRUE(kept.open(connection, all, {1}).ok());
    {
        Recordset first;
        ASSERT_TRUE(first.open(connection, all, {1}).ok());
    }
    Recordset next;
    ASSERT_TRUE(next.open(connection, all, {15000}).ok());
    checkFrom(next, 15000);
    ASSERT_TRUE(next.requery().ok());
    checkFrom(next, 15000);
    connection.close();
    checkFrom(kept, 1);
}

} // namespace
