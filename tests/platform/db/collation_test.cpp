/*
 * Checks the Spanish text order from two sides: compareText called directly on pairs with known
 * results, and SQL run on the fixture's database, where the order shows in key clashes, look-ups
 * and sorting. The sorting tests fill PRUEBA, whose NOMBRE column carries the ESPANOL collation.
 * The last one joins both sides by handing neighbouring rows of a sorted query to compareText.
 */
#include "db_fixture.h"
#include <db/collation.h>

#include <QRandomGenerator>

using namespace dovra;
using namespace dovra::db;

namespace {

struct OrderCase {
    const char* left;
    const char* right;
    // Tested for equality, so compareText must return exactly -1, 0 or 1, not merely a value of
    // the right sign.
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OrderCase.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.left << " vs " << c.right;
}

class TextOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(TextOrder, FollowsSpanishOrderWithoutCase) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(compareText(QString::fromUtf8(c.left), QString::fromUtf8(c.right)), c.expected)
        << c.left << " vs " << c.right;
}

// An accent only breaks a tie: "Ávila" follows "Avila" but precedes "Azuaga", as v comes before z.
// Digits go one by one, so "código 10" precedes "código 9".
INSTANTIATE_TEST_SUITE_P(Cases, TextOrder,
                         testing::Values(OrderCase{"abc", "ABC", 0}, OrderCase{"Ávila", "Burgos", -1},
                                         OrderCase{"Ávila", "Azuaga", -1}, OrderCase{"ÁVILA", "ávila", 0},
                                         OrderCase{"Ávila", "Avila", 1}, OrderCase{"ñu", "nu", 1},
                                         OrderCase{"ñu", "ou", -1}, OrderCase{"año", "anzuelo", 1},
                                         OrderCase{"Ñandú", "nube", 1}, OrderCase{"Zamora", "ábaco", 1},
                                         OrderCase{"código 10", "código 9", -1}, OrderCase{"", "a", -1}));

class TextCollationInSql : public test::DbTest {};

TEST_F(TextCollationInSql, KeysDifferingOnlyInCaseClash) {
    ASSERT_TRUE(
        connection.execute(QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES (?, 1)"), {"abc"})
            .ok());
    const Status clash =
        connection.execute(QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES (?, 1)"), {"ABC"});
    EXPECT_EQ(clash.number(), errors::kIntegrity);

    // A third casing still finds the row stored as "abc", and just that one, since "ABC" was
    // refused.
    Recordset found;
    ASSERT_TRUE(
        found.open(connection, QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = ?"), {"aBc"}).ok());
    EXPECT_EQ(found.recordCount(), 1);
}

TEST_F(TextCollationInSql, SortsAccentsWithTheirLetterAndEnyeAfterN) {
    const QStringList names{"Zamora", "ñandú", "Ávila", "nube", "avión", "Oviedo", "Burgos"};
    for (int i = 0; i < names.size(); ++i) {
        insertRow(i, names[i]);
    }
    Recordset sorted;
    ASSERT_TRUE(sorted.open(connection, QStringLiteral("SELECT NOMBRE FROM PRUEBA ORDER BY NOMBRE")).ok());
    QStringList order;
    for (db::Status moved; moved.ok() && !sorted.eof(); moved = sorted.moveNext()) {
        order << sorted.value(0).toString();
    }
    // "Ávila" precedes "avión" by its fourth letter, l before o; the accent on the first does not
    // count.
    EXPECT_EQ(order, (QStringList{"Ávila", "avión", "Burgos", "nube", "ñandú", "Oviedo", "Zamora"}));
}

// Plain codes are compared without the collator for speed; that must never change the order.
TEST_F(TextCollationInSql, PlainAsciiOrderAgreesWithTheCollator) {
    static const char alphabet[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(20261214);
    for (int i = 0; i < 600; ++i) {
        QString text;
        // The upper bound is exclusive: one to six characters.
        const int length = random.bounded(1, 7);
        for (int j = 0; j < length; ++j) {
            text += QLatin1Char(alphabet[random.bounded(int(sizeof(alphabet) - 1))]);
        }
        insertRow(i, text);
    }
    Recordset sorted;
    ASSERT_TRUE(sorted.open(connection, QStringLiteral("SELECT NOMBRE FROM PRUEBA ORDER BY NOMBRE")).ok());
    QString previous = sorted.value(0).toString();
    for (db::Status moved = sorted.moveNext(); moved.ok() && !sorted.eof(); moved = sorted.moveNext()) {
        const QString current = sorted.value(0).toString();
        // Zero is allowed, as random texts may repeat or differ only in case.
        EXPECT_LE(compareText(previous, current), 0)
            << previous.toStdString() << " before " << current.toStdString();
        previous = current;
    }
}

} // namespace
