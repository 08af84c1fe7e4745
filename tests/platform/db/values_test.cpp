#include <db/values.h>

#include <QDate>
#include <gtest/gtest.h>

using namespace dovra;

namespace {

// Stored dates are written without a format string; they must read exactly as the format "yyyy-MM-dd"
// writes them, padding and far years included, and an invalid date stays empty.
TEST(StoredDate, WritesWhatTheIsoFormatWrites) {
    const QDate fechas[] = {QDate(2025, 3, 9),   QDate(2026, 12, 31), QDate(1, 1, 1),    QDate(999, 10, 5),
                            QDate(9999, 12, 31), QDate(10000, 1, 1),  QDate(-44, 3, 15), QDate()};
    for (const QDate& fecha : fechas) {
        EXPECT_EQ(db::toStoredDate(fecha), fecha.toString(QStringLiteral("yyyy-MM-dd")))
            << fecha.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(db::toStoredDate(QDate(2025, 3, 9)), QStringLiteral("2025-03-09"));
    EXPECT_TRUE(db::toStoredDate(QDate()).isEmpty());
}

// A stored date is read from its first ten characters; whatever holds no real date there reads as none.
TEST(StoredDate, ReadsTheDateAValueBeginsWith) {
    const struct {
        const char* name;
        QVariant stored;
        QDate expected;
    } cases[] = {
        {"null", QVariant(), QDate()},
        {"empty", QVariant(QString()), QDate()},
        {"date", QVariant(QStringLiteral("2023-05-17")), QDate(2023, 5, 17)},
        {"date and time", QVariant(QStringLiteral("2023-05-17 10:20:30")), QDate(2023, 5, 17)},
        {"ISO date-time", QVariant(QStringLiteral("2023-05-17T10:20:30")), QDate(2023, 5, 17)},
        {"a date value", QVariant(QDate(1999, 12, 31)), QDate(1999, 12, 31)},
        {"garbage", QVariant(QStringLiteral("mañana")), QDate()},
        {"short form", QVariant(QStringLiteral("17/05/2023")), QDate()},
        {"impossible date", QVariant(QStringLiteral("2023-02-30")), QDate()},
        {"number", QVariant(20230517), QDate()},
    };
    for (const auto& c : cases) {
        const QDate read = db::fromStoredDate(c.stored);
        EXPECT_EQ(read, c.expected) << c.name;
        EXPECT_EQ(read.isValid(), c.expected.isValid()) << c.name;
        EXPECT_EQ(db::fromStoredDate(c.stored.toString()), read) << c.name;
        EXPECT_EQ(db::fromStoredDate(QByteArrayView(c.stored.toString().toUtf8())), read) << c.name;
    }
    // Read from UTF-8 bytes, a character of several bytes before the date's end counts as one.
    EXPECT_FALSE(db::fromStoredDate(QByteArrayView("2023-05-1\xc2\xb7")).isValid());
    EXPECT_EQ(db::fromStoredDate(QByteArrayView("2023-05-17\xc2\xb7")), QDate(2023, 5, 17));
}

} // namespace
