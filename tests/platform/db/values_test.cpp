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

} // namespace
