#include <db/text_table.h>

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <set>

using namespace dovra::db;

namespace {

// Keys kept through every growth of the table, each found by its bytes alone (not by a prefix, nor by
// another key of its hash), a later value in place of the earlier, and the empty text a key as any other.
TEST(TextTable, FindsEveryKeyKeptThroughItsGrowth) {
    TextTable<int, 64> table;
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        ASSERT_NE(table.keep(QByteArray::number(i), i), nullptr);
    }
    ASSERT_NE(table.keep("", -1), nullptr);
    ASSERT_NE(table.keep("17", -17), nullptr);
    EXPECT_EQ(table.size(), std::size_t(count + 1));
    for (int i = 0; i < count; ++i) {
        const int* found = table.find(QByteArray::number(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i == 17 ? -17 : i);
    }
    EXPECT_EQ(*table.find(""), -1);
    EXPECT_EQ(table.find("5000"), nullptr);
    EXPECT_EQ(table.find("1 "), nullptr);
    // The same hash with other bytes is another key.
    EXPECT_EQ(table.find("18", TextTable<int, 64>::hashOf("17")), nullptr);

    std::set<int> seen;
    table.forEach([&seen](int value) { EXPECT_TRUE(seen.insert(value).second); });
    EXPECT_EQ(seen.size(), table.size());
}

TEST(TextTable, AnEmptyTableFindsNothing) {
    TextTable<QString> table;
    EXPECT_EQ(table.find("a"), nullptr);
    EXPECT_EQ(table.find(""), nullptr);
    EXPECT_EQ(table.size(), 0u);
}

} // namespace
