#pragma once

#include <spreadsheet/row_insertion.h>

#include <cstddef>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace dovra::spreadsheet {

// Where a sheet's formulas are, and how far down each one reaches: the largest row its references (and
// its array area) name. Inserting rows can change only the formulas reaching the first row pushed down,
// so a sheet growing by thousands of formula rows rewrites a handful of formulas per insertion instead
// of all of them. A formula whose reach is not known yet (just read, pasted or edited) counts as reaching
// every row until it is next visited.
//
// The cells are kept in one vector in (row, column) order, a dozen bytes each, with the largest reach of
// every block of them beside it, and of every group of blocks above that: a band filled row by row adds
// its cells at the end, and an insertion looks only into the groups and blocks that reach its row, so
// each insertion of a long fill costs the same. A cell dropped stays as a gap until gaps are half of
// the vector, so dropping many cells one by one does not move the rest each time. The vector grows in
// place where the allocator can (a large one by remapping its pages), not into fresh memory each time.
class FormulaIndex {
public:
    using Position = std::pair<int, int>; // (row, column)
    static constexpr int kUnknownReach = std::numeric_limits<int>::max();

    struct Entry {
        int row;
        int column;
        int reach; // kDropped once the cell is dropped
    };

    // Adds a formula cell, or forgets the reach of one already here after its formula changed.
    void add(const Position& position, int reach = kUnknownReach);
    void erase(const Position& position);
    void setReach(const Position& position, int reach);

    // Every cell that may hold a formula, in (row, column) order; one may have lost its formula since,
    // and a dropped one may still be among them.
    std::span<const Entry> entries() const { return {entries_.begin(), entries_.end()}; }

    // The cells whose formulas may name a row at or below `row`.
    std::vector<Position> reaching(int row) const;

    // The cells of the rows the insertion pushes down move with them; their reach stays.
    void moveRows(const RowInsertion& insertion);

private:
    static constexpr int kDropped = std::numeric_limits<int>::min();
    static constexpr std::size_t kBlock = 64;

    // The entries one after another in a block grown with realloc, as they are plain values.
    class Entries {
    public:
        Entries() = default;
        Entries(const Entries&) = delete;
        Entries& operator=(const Entries&) = delete;
        ~Entries();

        Entry* begin() { return data_; }
        Entry* end() { return data_ + size_; }
        const Entry* begin() const { return data_; }
        const Entry* end() const { return data_ + size_; }
        std::size_t size() const { return size_; }
        Entry& operator[](std::size_t index) { return data_[index]; }
        const Entry& operator[](std::size_t index) const { return data_[index]; }
        Entry* insert(Entry* at, const Entry& entry);
        void truncate(Entry* end) { size_ = std::size_t(end - data_); }

    private:
        Entry* data_ = nullptr;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };

    // The first entry not before the position.
    Entry* lowerBound(const Position& position);
    Entry* find(const Position& position);
    int largestReach(std::size_t block) const;
    int largestGroupReach(std::size_t group) const;
    // Recomputes the largest reach of the blocks from the one holding entry `from` to the end.
    void refreshBlocks(std::size_t from);
    void refreshBlockOf(std::size_t index);
    void compact();

    Entries entries_;
    std::vector<int> blockReach_;
    std::vector<int> groupReach_; // of every kBlock blocks
    std::size_t dropped_ = 0;
};

} // namespace dovra::spreadsheet
