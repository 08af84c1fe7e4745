#pragma once

#include <spreadsheet/row_insertion.h>

#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace dovra::spreadsheet {

// Where a sheet's formulas are, and how far down each one reaches: the largest row its references (and
// its array area) name. Inserting rows can change only the formulas reaching the first row pushed down,
// so a sheet growing by thousands of formula rows rewrites a handful of formulas per insertion instead
// of all of them. A formula whose reach is not known yet (just read, pasted or edited) counts as reaching
// every row until it is next visited.
class FormulaIndex {
public:
    using Position = std::pair<int, int>; // (row, column)
    static constexpr int kUnknownReach = std::numeric_limits<int>::max();

    // Adds a formula cell, or forgets the reach of one already here after its formula changed.
    void add(const Position& position, int reach = kUnknownReach);
    void erase(const Position& position);
    void setReach(const Position& position, int reach);

    // Every cell that may hold a formula, in (row, column) order; one may have lost its formula since.
    const std::map<Position, int>& positions() const { return reachOf_; }

    // The cells whose formulas may name a row at or below `row`.
    std::vector<Position> reaching(int row) const;

    // The cells of the rows the insertion pushes down move with them; their reach stays.
    void moveRows(const RowInsertion& insertion);

private:
    std::map<Position, int> reachOf_;
    std::set<std::pair<int, Position>> byReach_;
};

} // namespace dovra::spreadsheet
