#include <spreadsheet/formula_index.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace dovra::spreadsheet;

namespace {

using Positions = std::vector<FormulaIndex::Position>;

Positions sorted(Positions positions) {
    std::sort(positions.begin(), positions.end());
    return positions;
}

Positions kept(const FormulaIndex& index) {
    Positions positions;
    for (const FormulaIndex::Entry& entry : index.entries()) {
        positions.push_back({entry.row, entry.column});
    }
    return positions;
}

// Enough cells to fill several blocks, so a reach is looked for past the first one.
TEST(FormulaIndexTest, FindsTheCellsReachingARowAcrossBlocks) {
    FormulaIndex index;
    for (int row = 300; row >= 1; --row) {
        index.add({row, 2}, row);
    }
    index.add({5, 3}); // not known yet: reaches every row
    index.setReach({250, 2}, 10);
    index.setReach({7, 9}, 1'000); // no such cell: nothing is added
    EXPECT_EQ(sorted(index.reaching(298)), (Positions{{5, 3}, {298, 2}, {299, 2}, {300, 2}}));
    EXPECT_EQ(index.reaching(250).size(), 51U); // 251..300 and (5, 3): 250 reaches only 10 now
    EXPECT_EQ(kept(index), sorted(kept(index)));
    EXPECT_EQ(index.entries().size(), 301U);
}

// Cells added in order, as a fill adds them: one reaching far down stays found after nearer ones follow it
// into its block and its group.
TEST(FormulaIndexTest, AddedInOrderTheFarthestReachOfABlockStays) {
    FormulaIndex index;
    index.add({1, 1}, 9'000);
    for (int row = 2; row <= 5'000; ++row) {
        index.add({row, 1}, row);
    }
    EXPECT_EQ(sorted(index.reaching(6'000)), (Positions{{1, 1}}));
    EXPECT_EQ(sorted(index.reaching(4'999)), (Positions{{1, 1}, {4'999, 1}, {5'000, 1}}));
}

// More cells than one group of blocks holds (64 blocks of 64): a reach changed, dropped or moved in one
// group is found from any other, as a long band fill meets it.
TEST(FormulaIndexTest, FindsTheCellsReachingARowAcrossGroupsOfBlocks) {
    FormulaIndex index;
    for (int row = 1; row <= 10'000; ++row) {
        index.add({row, 1}, row);
    }
    index.setReach({10, 1}, 20'000); // first group, now reaching past the last
    index.setReach({9'000, 1}, 100); // third group, now reaching only near the top
    index.erase({9'999, 1});
    EXPECT_EQ(sorted(index.reaching(9'998)), (Positions{{10, 1}, {9'998, 1}, {10'000, 1}}));
    EXPECT_EQ(index.reaching(100).size(), 9'901U); // 100..10,000 but 9,999 (9,000 reaches 100), and 10

    index.moveRows({50, 1, 1, 10'000}); // every row from 50 down, past the last group's cells
    EXPECT_EQ(sorted(index.reaching(15'000)), (Positions{{10, 1}}));
    index.setReach({10, 1}, 10);
    EXPECT_EQ(sorted(index.reaching(9'999)), (Positions{{20'000, 1}})); // the last cell, moved down
    EXPECT_EQ(kept(index), sorted(kept(index)));
}

TEST(FormulaIndexTest, DroppedCellsAreNotFoundAndComeBackWhenAddedAgain) {
    FormulaIndex index;
    for (int row = 1; row <= 200; ++row) {
        index.add({row, 1}, 500);
    }
    for (int row = 1; row <= 150; ++row) { // past half of them: the gaps are closed
        index.erase({row, 1});
    }
    index.erase({400, 1}); // not there
    EXPECT_EQ(index.reaching(1).size(), 50U);
    index.add({3, 1}, 600);        // its gap was closed
    index.add({120, 1}, 600);      // still a gap
    index.setReach({4, 1}, 700);   // dropped: stays dropped
    index.setReach({130, 1}, 700); // likewise
    EXPECT_EQ(sorted(index.reaching(550)), (Positions{{3, 1}, {120, 1}}));
    EXPECT_EQ(index.reaching(1).size(), 52U);
}

TEST(FormulaIndexTest, InsertedRowsMoveOnlyTheCellsOfTheirColumns) {
    FormulaIndex index;
    index.add({2, 1}, 2);
    index.add({5, 1}, 5);
    index.add({5, 4}, 40);
    index.add({6, 2}, 6);
    index.add({7, 5}, 7);
    index.moveRows({5, 1, 3, 2}); // two rows from row 5, columns A:C
    EXPECT_EQ(kept(index), (Positions{{2, 1}, {5, 4}, {7, 1}, {7, 5}, {8, 2}}));
    EXPECT_EQ(sorted(index.reaching(30)), (Positions{{5, 4}}));
    EXPECT_EQ(sorted(index.reaching(6)), (Positions{{5, 4}, {7, 5}, {8, 2}}));
}

} // namespace
