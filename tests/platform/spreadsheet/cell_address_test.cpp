/*
 * Checks the conversion between address text and numbers, first for column names in both
 * directions, then for ranges and single cells. Rows and columns count from 1 and positions give
 * the row first, so B5 is {5, 2}. Text that is refused gives 0 for a column and no value for a
 * range or cell.
 */
#include <spreadsheet/cell_address.h>

#include <gtest/gtest.h>

using namespace dovra::spreadsheet;

namespace {

struct ColumnCase {
    int number;
    const char* name;
};

class ColumnNames : public testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnNames, NumberAndLettersCorrespond) {
    EXPECT_EQ(columnName(GetParam().number), QString::fromLatin1(GetParam().name));
    EXPECT_EQ(columnNumber(QString::fromLatin1(GetParam().name)), GetParam().number);
    EXPECT_EQ(columnNumber(QString::fromLatin1(GetParam().name).toLower()), GetParam().number);
}

// The letters count in base 26 without a zero digit: AA is 26 + 1 = 27, and XFD is 24 * 676 + 6 *
// 26 + 4 = 16384, the last column.
INSTANTIATE_TEST_SUITE_P(Cases, ColumnNames,
                         testing::Values(ColumnCase{1, "A"}, ColumnCase{26, "Z"}, ColumnCase{27, "AA"},
                                         ColumnCase{52, "AZ"}, ColumnCase{53, "BA"}, ColumnCase{78, "BZ"},
                                         ColumnCase{162, "FF"}, ColumnCase{256, "IV"},
                                         ColumnCase{16384, "XFD"}));

TEST(ColumnNamesOutsideTheSheet, AreEmpty) {
    EXPECT_TRUE(columnName(0).isEmpty());
    EXPECT_TRUE(columnName(16385).isEmpty());
    EXPECT_EQ(columnNumber(u"XFE"), 0);
    EXPECT_EQ(columnNumber(u"A1"), 0);
}

struct RangeCase {
    const char* address;
    CellRange expected;
};

class RangeAddresses : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeAddresses, Parse) {
    const auto range = CellRange::parse(QString::fromLatin1(GetParam().address));
    ASSERT_TRUE(range.has_value()) << GetParam().address;
    EXPECT_EQ(*range, GetParam().expected);
}

// Whole columns run to kMaxRow and whole rows to kMaxColumn. Corners are put in order by number,
// not as text: AA is 27 and B is 2, so AA5:B5 starts at column 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeAddresses,
    testing::Values(RangeCase{"A:Q", {{1, 1}, {kMaxRow, 17}}}, RangeCase{"A1:Q1", {{1, 1}, {1, 17}}},
                    RangeCase{"B5", {{5, 2}, {5, 2}}}, RangeCase{"$B$5:$C$9", {{5, 2}, {9, 3}}},
                    RangeCase{"3:5", {{3, 1}, {5, kMaxColumn}}}, RangeCase{"q5:a1", {{1, 1}, {5, 17}}},
                    RangeCase{"AA5:B5", {{5, 2}, {5, 27}}}));

class InvalidRangeAddresses : public testing::TestWithParam<const char*> {};

// A lone A or 5 is refused although A:Q and 3:5 are ranges, and A1:B fails because its two ends
// are of different kinds.
TEST_P(InvalidRangeAddresses, AreRefused) {
    EXPECT_FALSE(CellRange::parse(QString::fromLatin1(GetParam())));
}

// An empty band column (a template without markers) gives ":0"; the caller must get an error, not a range.
INSTANTIATE_TEST_SUITE_P(Cases, InvalidRangeAddresses,
                         testing::Values("", ":0", "0:0", "A", "5", "A0", "XFE1", "A1:", "A1:B", "1A",
                                         "A1:B2:C3", "A1048577", "Ñ1"));

TEST(CellAddresses, OnlySingleCellsParse) {
    EXPECT_EQ(CellPosition::parse(QStringLiteral("$IV$100")), (CellPosition{100, 256}));
    EXPECT_FALSE(CellPosition::parse(QStringLiteral("A:A")));
    EXPECT_FALSE(CellPosition::parse(QStringLiteral("A1:B1")));
}

} // namespace
